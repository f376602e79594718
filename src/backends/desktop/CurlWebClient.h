#pragma once

#include <memory>

#include "platform/WebClient.h"

namespace velkora::platform {

/// GETs with libcurl on one worker thread (many at once), http and https only,
/// redirects followed. A request that takes longer than the time-out ends as a
/// network error.
class CurlWebClient final : public WebClient {
 public:
  struct Settings {
    double timeout_seconds = 15;      ///< whole request, connection included
    size_t max_body_bytes = 4 << 20;  ///< a longer body ends the request as an error
  };

  CurlWebClient();
  explicit CurlWebClient(Settings settings);
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  /// Applies to requests started from now on (main thread, like Get).
  void set_settings(Settings settings);

  void Get(const std::string& url, const WebHeaders& headers,
           std::function<void(const WebResponse&)> done) override;
  void Poll() override;

 private:
  Settings settings_;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velkora::platform
