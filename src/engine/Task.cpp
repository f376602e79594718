/*
 * Holds the out-of-line parts of timed sequences: logging the exception that ends one, and turning
 * a span into an absolute wake time.
 */
#include "engine/Task.h"

#include <exception>

#include "engine/Scene.h"

namespace velkora::engine {

void Task::promise_type::unhandled_exception() {
  // A sequence that throws ends; the game goes on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    if (scene) scene->LogLine(std::string("timed sequence ended by an error: ") + e.what());
  } catch (...) {
    if (scene) scene->LogLine("timed sequence ended by an unknown error");
  }
}

void Seconds::await_suspend(Task::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Task::WaitKind::Time;
  // With the scene at tick 500, a 30-tick wait wakes at 530.
  p.wake_at = (p.scene ? p.scene->time() : 0) + ticks;
}

}  // namespace velkora::engine
