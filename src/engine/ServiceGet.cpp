/*
 * Sends a request on construction and lets a sequence wait until the reply lands in a shared slot.
 */
#include "engine/ServiceGet.h"

#include "engine/Component.h"
#include "engine/Services.h"

namespace velkora::engine {

ServiceGet::ServiceGet(Component& asker, std::string what, const std::string& url)
    : reply_(std::make_shared<std::optional<platform::WebResponse>>()) {
  asker.services().web.Get(
      url, NoCacheHeaders(),
      asker.Guarded(std::move(what),
                    [slot = reply_](const platform::WebResponse& r) { *slot = r; }));
}

std::string ServiceGet::Url(std::string_view base, std::string_view path) {
  // A base written with a closing slash must not double the one the path starts with.
  if (!base.empty() && base.back() == '/') base.remove_suffix(1);
  return std::string(base) + std::string(path);
}

const platform::WebHeaders& ServiceGet::NoCacheHeaders() {
  static const platform::WebHeaders headers = {{"Cache-Control", "max-age=0, no-cache, no-store"},
                                               {"Pragma", "no-cache"}};
  return headers;
}

// Waits by condition: the scene's RunDueSequences polls the slot and resumes the sequence once it
// is filled.
void ServiceGet::await_suspend(Task::Handle h) {
  h.promise().wait = Task::WaitKind::Condition;
  // The raw pointer relies on this object, and so its share of the slot, living as long as the
  // wait.
  h.promise().condition = [slot = reply_.get()] { return slot->has_value(); };
}

}  // namespace velkora::engine
