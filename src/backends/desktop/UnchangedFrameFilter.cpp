/*
 * Keeps a copy of the last forwarded list; an equal list is dropped while that copy is valid.
 */
#include "backends/desktop/UnchangedFrameFilter.h"

namespace velkora::backends {

void UnchangedFrameFilter::Render(const engine::DrawList& list) {
  drew_ = !valid_ || !(list == last_);
  if (!drew_) return;
  target_.Render(list);
  last_ = list;
  valid_ = true;
}

}  // namespace velkora::backends
