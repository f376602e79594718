/*
 * Answers GETs from scripted responses. A GET and a response may come in either order: the later
 * one looks for its partner in the other's queue and waits in its own if there is none. A matched
 * pair moves to a ready list, and callbacks run only from Poll, not from inside Get or the
 * queueing calls.
 */
#include "backends/headless/ScriptedWebClient.h"

namespace velkora::platform {

namespace {
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

std::string ScriptedWebClient::PathOf(const std::string& url) {
  size_t start = 0;
  if (size_t scheme = url.find("://"); scheme != std::string::npos) {
    size_t slash = url.find('/', scheme + 3);
    // A URL that has no slash after its host has the root path, even if a query follows the host
    // directly.
    if (slash == std::string::npos) return "/";
    start = slash;
  }
  size_t end = url.find_first_of("?#", start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void ScriptedWebClient::QueueReply(const std::string& path_suffix, const std::string& body) {
  WebResponse r;
  r.status = 200;
  r.body = body;
  QueueResponse(path_suffix, std::move(r));
}

void ScriptedWebClient::QueueOffline(const std::string& path_suffix) {
  WebResponse r;
  r.network_error = true;
  r.error = "Cannot connect to destination host";
  QueueResponse(path_suffix, std::move(r));
}

void ScriptedWebClient::QueueResponse(const std::string& path_suffix, WebResponse response) {
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (EndsWith(it->path, path_suffix)) {
      // The callback is moved out before its entry is erased, and the return keeps the loop off
      // the invalid iterator.
      ready_.push_back({std::move(it->done), std::move(response)});
      pending_.erase(it);
      return;
    }
  }
  replies_.push_back({path_suffix, std::move(response)});
}

void ScriptedWebClient::Get(const std::string& url, const WebHeaders& headers,
                            std::function<void(const WebResponse&)> done) {
  sent_.push_back({url, headers});
  std::string path = PathOf(url);
  for (auto it = replies_.begin(); it != replies_.end(); ++it) {
    if (EndsWith(path, it->suffix)) {
      ready_.push_back({std::move(done), std::move(it->response)});
      replies_.erase(it);
      return;
    }
  }
  pending_.push_back({std::move(path), std::move(done)});
}

void ScriptedWebClient::Poll() {
  // A callback may send the next GET; it completes at the following Poll.
  std::vector<Ready> now;
  // Swapped out first, since a callback that calls Get can append to ready_, which would
  // invalidate this loop's iterators.
  now.swap(ready_);
  for (auto& r : now) {
    if (r.done) r.done(r.response);
  }
}

std::vector<WebRequestRecord> ScriptedWebClient::TakeRequests() {
  std::vector<WebRequestRecord> out;
  out.swap(sent_);
  return out;
}

}  // namespace velkora::platform
