/*
 * Answers lookups of Android Intent constants from a fixed table, so this default implementation
 * needs no call into the platform.
 */
#include "platform/AndroidBridge.h"

#include <string_view>

namespace velkora::platform {

std::string AndroidBridge::StaticField(const std::string& class_name, const std::string& field) {
  struct Entry {
    std::string_view cls, field, value;
  };
  static constexpr Entry kFields[] = {
      {"android.content.Intent", "ACTION_SEND", "android.intent.action.SEND"},
      {"android.content.Intent", "ACTION_EDIT", "android.intent.action.EDIT"},
      {"android.content.Intent", "ACTION_VIEW", "android.intent.action.VIEW"},
      {"android.content.Intent", "ACTION_MAIN", "android.intent.action.MAIN"},
      {"android.content.Intent", "EXTRA_TEXT", "android.intent.extra.TEXT"},
      {"android.content.Intent", "EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
      {"android.content.Intent", "EXTRA_STREAM", "android.intent.extra.STREAM"},
      {"android.content.Intent", "CATEGORY_DEFAULT", "android.intent.category.DEFAULT"},
  };
  for (const Entry& e : kFields) {
    // Class and field must both match exactly, case included, so "Intent" without its package
    // finds nothing. The view is copied into a string that the caller owns.
    if (e.cls == class_name && e.field == field) return std::string(e.value);
  }
  return {};
}

}  // namespace velkora::platform
