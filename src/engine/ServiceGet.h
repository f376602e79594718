#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Task.h"
#include "platform/WebClient.h"

namespace velkora::engine {

class Component;

/// A GET to the game's own web service, awaited in a timed sequence:
///
///   ServiceGet get(*this, "GetVersion", url);
///   const platform::WebResponse& r = co_await get;
///
/// It sends the headers that keep caches out of the way. A reply that arrives after the
/// asker is gone is dropped with a log line. Keep it a named local (see WaitUntil).
class ServiceGet {
 public:
  ServiceGet(Component& asker, std::string what, const std::string& url);

  /// `base` (scheme and host, a closing slash allowed) joined with `path` ("/...").
  static std::string Url(std::string_view base, std::string_view path);
  static const platform::WebHeaders& NoCacheHeaders();

  bool await_ready() const { return reply_->has_value(); }
  void await_suspend(Task::Handle h);
  const platform::WebResponse& await_resume() const { return **reply_; }

 private:
  // Shared with the request: the reply may come after this sequence is gone.
  std::shared_ptr<std::optional<platform::WebResponse>> reply_;
};

}  // namespace velkora::engine
