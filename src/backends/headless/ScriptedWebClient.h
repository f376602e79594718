#pragma once

#include <deque>
#include <vector>

#include "platform/WebClient.h"

namespace velkora::platform {

/// A GET sent through a client, as the driver's `requests` dump shows it.
struct WebRequestRecord {
  std::string url;
  WebHeaders headers;
};

/// The headless runs' web: replies are queued by the driver for a path suffix. A GET
/// takes the oldest queued reply whose suffix ends its path; without one it stays
/// pending until one is queued. Either way it completes at the next Poll.
class ScriptedWebClient final : public WebClient {
 public:
  /// Status 200 with `body`.
  void QueueReply(const std::string& path_suffix, const std::string& body);
  /// A network failure ("Cannot connect to destination host").
  void QueueOffline(const std::string& path_suffix);
  /// Any response, status and Date header included.
  void QueueResponse(const std::string& path_suffix, WebResponse response);

  void Get(const std::string& url, const WebHeaders& headers,
           std::function<void(const WebResponse&)> done) override;
  void Poll() override;

  /// The GETs sent since the previous call.
  std::vector<WebRequestRecord> TakeRequests();
  /// GETs that wait for a reply.
  size_t PendingCount() const { return pending_.size(); }

  /// The path of a URL: after the host, before any query or fragment.
  static std::string PathOf(const std::string& url);

 private:
  struct Reply {
    std::string suffix;
    WebResponse response;
  };
  struct Pending {
    std::string path;
    std::function<void(const WebResponse&)> done;
  };
  struct Ready {
    std::function<void(const WebResponse&)> done;
    WebResponse response;
  };

  std::deque<Reply> replies_;
  std::deque<Pending> pending_;
  std::vector<Ready> ready_;
  std::vector<WebRequestRecord> sent_;
};

}  // namespace velkora::platform
