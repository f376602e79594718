/*
 * Finds the end of a request head in bytes that may still be arriving, then has Beast parse
 * exactly that stretch. measure() keeps no state: it scans from the start on each call and alone
 * enforces the size limits. parse() then drives the callbacks below, which keep views into the
 * caller's bytes instead of copies.
 */
#include "service/RequestHead.h"

#include <boost/asio/buffer.hpp>
#include <cstring>
#include <limits>

namespace velkora::service {

RequestHead::Extent RequestHead::measure(std::string_view bytes, std::size_t max_line,
                                         std::size_t max_head) {
  std::size_t at = 0;
  bool request_line = true;
  for (;;) {
    const std::size_t left = bytes.size() - at;
    const void* found = std::memchr(bytes.data() + at, '\n', left);
    const std::size_t line =
        found == nullptr ? left : static_cast<std::size_t>(static_cast<const char*>(found) -
                                                           (bytes.data() + at));
    // A line's CR belongs to its break; a partial line may still be waiting for the LF.
    const std::size_t text = line > 0 && bytes[at + line - 1] == '\r' ? line - 1 : line;
    // Tested before the missing line break is, so an endless line is refused early: with max_line
    // 8, twelve bytes without a break already give 414.
    if (text > max_line) {
      return {0, request_line ? 414 : 431};
    }
    if (found == nullptr) {
      return {0, bytes.size() > max_head ? 431 : 0};
    }
    at += line + 1;
    if (at > max_head) {
      return {0, 431};
    }
    // An empty first line does not end the head. For "GET / HTTP/1.1", CR LF, CR LF, the first
    // turn moves to 16 and the second returns length 18.
    if (!request_line && text == 0) {
      return {at, 0};
    }
    request_line = false;
  }
}

RequestHead::RequestHead() {
  // Without eager parsing, put() stops after the header fields and leaves a body alone.
  eager(false);
  // The caller measured the head already, and bodies are never read.
  header_limit(std::numeric_limits<std::uint32_t>::max());
  body_limit(std::numeric_limits<std::uint64_t>::max());  // not boost::none: 1.74 compares it as 0
}

bool RequestHead::parse(std::string_view head) {
  error_code ec;
  put(boost::asio::const_buffer(head.data(), head.size()), ec);
  return !ec && is_header_done();
}

std::string_view RequestHead::version_text() const {
  return version_ == 10 ? "HTTP/1.0" : version_ == 11 ? "HTTP/1.1" : "HTTP/?";
}

bool RequestHead::has_body() const {
  const auto length = content_length();
  // A Content-Length of 0 counts as no body.
  return chunked() || (length && *length > 0);
}

void RequestHead::on_request_impl(boost::beast::http::verb, string_view method_text,
                                  string_view target, int version, error_code&) {
  method_ = std::string_view(method_text.data(), method_text.size());
  target_ = std::string_view(target.data(), target.size());
  version_ = version;
}

void RequestHead::on_field_impl(boost::beast::http::field name, string_view, string_view value,
                                error_code&) {
  if (name == boost::beast::http::field::user_agent) {
    // When the field is repeated, the last one wins.
    user_agent_ = std::string_view(value.data(), value.size());
  }
}

}  // namespace velkora::service
