/*
 * Turns a request's Entry into one line of ASCII text and sends finished lines to a file
 * descriptor. append() adds straight to the caller's buffer, so several entries can be gathered
 * there and leave through one write_lines() call; format() and write() are the single-line route
 * over the same code. Text from the request passes through append_escaped(). The formatting shares
 * no state between threads: the cached time stamp is kept per thread.
 */
#include "service/AccessLog.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace velkora::service {

namespace {

// LIMIT counts input bytes, not output: an escaped byte takes four characters, so a limit of 64
// can yield 256 and the closing dots. Empty text becomes "-" so that the field keeps its place.
void append_escaped(std::string& out, std::string_view text, std::size_t limit) {
  if (text.empty()) {
    out += '-';
    return;
  }
  constexpr char hex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Quotes and backslashes are escaped too, or a value could end its quoted field early or pass
    // for an escape; a quote becomes \x22.
    if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > limit) {
    out += "...";
  }
}

// The largest 64-bit value has 20 digits, so 24 places suffice and the error needs no check.
void append_number(std::string& out, unsigned long long value) {
  std::array<char, 24> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), end);
}

}  // namespace

std::string AccessLog::format(const Entry& entry, std::time_t when) {
  std::string line;
  line.reserve(256);
  append(line, entry, when);
  return line;
}

void AccessLog::append(std::string& line, const Entry& entry, std::time_t when) {
  // Every request of a second shares its time stamp.
  thread_local std::time_t stamped = -1;
  thread_local std::array<char, 80> stamp{};
  if (when != stamped) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    std::snprintf(stamp.data(), stamp.size(), "%04d-%02d-%02dT%02d:%02d:%02dZ ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    stamped = when;
  }

  line += stamp.data();
  append_escaped(line, entry.client, 64);
  line += " \"";
  // Without a method the whole request line shrinks to "-"; target and version are left out.
  if (entry.method.empty()) {
    line += '-';
  } else {
    append_escaped(line, entry.method, 32);
    line += ' ';
    append_escaped(line, entry.target, 512);
    line += ' ';
    append_escaped(line, entry.version, 16);
  }
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(entry.duration).count();
  line += "\" ";
  // A negative status would turn into a huge number in the unsigned cast, so it is raised to 0.
  append_number(line, static_cast<unsigned long long>(std::max(entry.status, 0)));
  line += ' ';
  append_number(line, entry.body_bytes);
  line += ' ';
  append_number(line, static_cast<unsigned long long>(micros / 1000));
  line += '.';
  // The three decimals are written one by one to keep leading zeros: 85 microseconds give "0." and
  // then 0, 8, 5, where append_number() would write only 85.
  const auto thousandths = static_cast<unsigned long long>(micros % 1000);
  line += static_cast<char>('0' + thousandths / 100);
  line += static_cast<char>('0' + thousandths / 10 % 10);
  line += static_cast<char>('0' + thousandths % 10);
  line += " \"";
  append_escaped(line, entry.user_agent, 256);
  line += "\"\n";
}

void AccessLog::write(const Entry& entry) const {
  if (fd_ < 0) {
    return;
  }
  write_lines(format(entry, std::time(nullptr)));
}

void AccessLog::write_lines(std::string_view lines) const {
  if (fd_ < 0) {
    return;
  }
  // A full disk or a closed pipe must not take requests down with it: the lines are dropped.
  [[maybe_unused]] const auto written = ::write(fd_, lines.data(), lines.size());
}

}  // namespace velkora::service
