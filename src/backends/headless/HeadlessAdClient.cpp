/*
 * Stands in for an ad network by logging calls and holding their callbacks until a driver method
 * fires them. Requests wait in a queue, and each answer, good or bad, removes the front one. A
 * show fills a single slot that no answer clears, so the driver can fire its callbacks in
 * whichever order it likes, and more than once.
 */
#include "backends/headless/HeadlessAdClient.h"

namespace velkora::platform {

void HeadlessAdClient::Initialize(const std::string& app_key) {
  app_key_ = app_key;
  calls_.push_back({"init", ""});
}

void HeadlessAdClient::RequestAd(const std::string& zone, AdZoneCallback on_response,
                                 AdErrorCallback on_error) {
  calls_.push_back({"request", zone});
  requests_.push_back({zone, std::move(on_response), std::move(on_error)});
}

void HeadlessAdClient::ShowAd(const std::string& zone, AdZoneCallback on_open,
                              AdZoneCallback on_close, AdZoneCallback on_reward,
                              AdErrorCallback on_error) {
  calls_.push_back({"show", zone});
  shown_ = {zone, std::move(on_open), std::move(on_close), std::move(on_reward),
            std::move(on_error)};
  showing_ = true;
}

// Each answer takes its callback out first: the callback may well ask for the next ad.
bool HeadlessAdClient::RespondOldest() {
  if (requests_.empty()) return false;
  Request r = std::move(requests_.front());
  // The request leaves the queue before its callback runs, so PendingRequests no longer counts it
  // and a RequestAd made inside the callback joins the back.
  requests_.pop_front();
  if (r.on_response) r.on_response(r.zone);
  return true;
}

bool HeadlessAdClient::ErrorOldest(const std::string& message) {
  if (requests_.empty()) return false;
  Request r = std::move(requests_.front());
  requests_.pop_front();
  if (r.on_error) r.on_error({r.zone, message});
  return true;
}

bool HeadlessAdClient::Open() {
  if (!showing_) return false;
  auto cb = shown_.on_open;
  if (cb) cb(shown_.zone);
  return true;
}

bool HeadlessAdClient::Close() {
  if (!showing_) return false;
  auto cb = shown_.on_close;
  // The zone is copied too, because a ShowAd made inside the callback overwrites shown_ while the
  // callback may still be reading its argument.
  std::string zone = shown_.zone;
  if (cb) cb(zone);
  return true;
}

bool HeadlessAdClient::Reward() {
  if (!showing_) return false;
  auto cb = shown_.on_reward;
  std::string zone = shown_.zone;
  if (cb) cb(zone);
  return true;
}

bool HeadlessAdClient::ShowError(const std::string& message) {
  if (!showing_) return false;
  auto cb = shown_.on_error;
  std::string zone = shown_.zone;
  if (cb) cb({zone, message});
  return true;
}

std::vector<AdCall> HeadlessAdClient::TakeCalls() {
  std::vector<AdCall> out;
  // The swap leaves calls_ empty, so each call is reported once.
  out.swap(calls_);
  return out;
}

}  // namespace velkora::platform
