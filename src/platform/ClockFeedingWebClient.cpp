#include "platform/ClockFeedingWebClient.h"

#include "platform/SecureClock.h"

namespace velkora::platform {

void ClockFeedingWebClient::Get(const std::string& url, const WebHeaders& headers,
                                std::function<void(const WebResponse&)> done) {
  inner_.Get(url, headers, [this, done = std::move(done)](const WebResponse& r) {
    // Only a real reply says what time it is; a status of 0 never reached a server.
    if (!r.network_error && r.status > 0 && !r.date_header.empty())
      clock_.ObserveHttpDate(r.date_header);
    if (done) done(r);
  });
}

}  // namespace velkora::platform
