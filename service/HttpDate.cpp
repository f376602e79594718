/*
 * Formats UTC times as HTTP date text and keeps the current second's text separately in each
 * thread, so now() needs no lock.
 */
#include "service/HttpDate.h"

#include <array>
#include <cstdio>

namespace velkora::service {

std::string HttpDate::format(std::time_t when) {
  // Spelled out rather than strftime("%a"), which follows the locale.
  static constexpr std::array<const char*, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm utc{};
  gmtime_r(&when, &utc);
  std::array<char, 40> text{};
  // tm_year counts from 1900 and tm_mon from 0, so 125 and 11 come out as "Dec 2025".
  std::snprintf(text.data(), text.size(), "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.tm_wday],
                utc.tm_mday, months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                utc.tm_sec);
  return text.data();
}

const std::string& HttpDate::now() {
  thread_local std::time_t second = -1;
  // The returned reference lasts as long as the thread, but its text changes when a later call
  // sees a new second.
  thread_local std::string text;
  const std::time_t current = std::time(nullptr);
  if (current != second) {
    second = current;
    text = format(current);
  }
  return text;
}

}  // namespace velkora::service
