/*
 * Answers both ad calls with an error before the call returns: on_error gets the zone that was
 * asked for, and the other callbacks are never run. An empty on_error is checked for, since
 * calling an empty std::function throws.
 */
#include "app/OfflineAdClient.h"

namespace velkora::app {

void OfflineAdClient::Initialize(const std::string&) {}

void OfflineAdClient::RequestAd(const std::string& zone, std::function<void(const std::string&)>,
                                std::function<void(const platform::AdError&)> on_error) {
  if (on_error) on_error(platform::AdError{zone, "no ad network on the desktop"});
}

void OfflineAdClient::ShowAd(const std::string& zone, std::function<void(const std::string&)>,
                             std::function<void(const std::string&)>,
                             std::function<void(const std::string&)>,
                             std::function<void(const platform::AdError&)> on_error) {
  if (on_error) on_error(platform::AdError{zone, "no ad network on the desktop"});
}

}  // namespace velkora::app
