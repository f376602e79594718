#pragma once

#include <ctime>
#include <string>

namespace velkora::service {

/// HTTP dates ("Tue, 23 Dec 2025 10:06:00 GMT") for the Date header of every reply.
class HttpDate {
 public:
  static std::string format(std::time_t when);

  /// The current second's date, formatted at most once a second per thread.
  static const std::string& now();
};

}  // namespace velkora::service
