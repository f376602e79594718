#pragma once

#include <string>

#include "platform/Intent.h"

namespace velkora::platform {

/// The few Android calls the game makes: reading Intent constants, starting an
/// intent from the current activity, opening a link with the device's handler.
class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  /// The value of a static text field ("android.content.Intent", "ACTION_SEND" gives
  /// "android.intent.action.SEND"); empty for a field this bridge does not know.
  virtual std::string StaticField(const std::string& class_name, const std::string& field);
  virtual void StartActivity(const Intent& intent) = 0;
  virtual void OpenUrl(const std::string& url) = 0;
  /// True inside the development environment rather than on a device.
  virtual bool IsDevelopmentEnvironment() = 0;
};

}  // namespace velkora::platform
