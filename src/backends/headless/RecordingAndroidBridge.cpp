/*
 * Hands over what was recorded by swapping with an empty vector, so each entry is returned once.
 */
#include "backends/headless/RecordingAndroidBridge.h"

namespace velkora::platform {

std::vector<Intent> RecordingAndroidBridge::TakeIntents() {
  std::vector<Intent> out;
  out.swap(intents_);
  return out;
}

std::vector<std::string> RecordingAndroidBridge::TakeOpened() {
  std::vector<std::string> out;
  out.swap(opened_);
  return out;
}

}  // namespace velkora::platform
