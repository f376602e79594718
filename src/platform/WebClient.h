#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace velkora::platform {

/// The outcome of a GET. A reply with any HTTP status is not a network error: its
/// body is given as it came.
struct WebResponse {
  bool network_error = false;
  std::string error;  // the failure's text when network_error
  long status = 0;
  std::string body;
  std::string date_header;  // the reply's Date header, empty if it had none
};

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

class WebClient {
 public:
  virtual ~WebClient() = default;
  /// Starts a GET and returns at once; `done` runs later, inside Poll, on the caller's
  /// thread. Destroying the client drops requests still under way without calling them.
  virtual void Get(const std::string& url, const WebHeaders& headers,
                   std::function<void(const WebResponse&)> done) = 0;
  /// Called by the frame loop at the start of a frame: runs the callbacks of the
  /// requests completed since the last call, in the order they completed.
  virtual void Poll() = 0;
};

}  // namespace velkora::platform
