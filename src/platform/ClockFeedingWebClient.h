#pragma once

#include "platform/WebClient.h"

namespace velkora::platform {

class SecureClock;

/// Passes every GET on to another client and hands the Date header of each reply
/// that has one to the tamper-resistant clock as a trusted time.
class ClockFeedingWebClient final : public WebClient {
 public:
  ClockFeedingWebClient(WebClient& inner, SecureClock& clock) : inner_(inner), clock_(clock) {}

  void Get(const std::string& url, const WebHeaders& headers,
           std::function<void(const WebResponse&)> done) override;
  void Poll() override { inner_.Poll(); }

 private:
  WebClient& inner_;
  SecureClock& clock_;
};

}  // namespace velkora::platform
