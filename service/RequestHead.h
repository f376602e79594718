#pragma once

// Asio's headers use std::exchange without including <utility> under C++20.
#include <utility>

#include <boost/beast/http/basic_parser.hpp>
#include <cstddef>
#include <string_view>

namespace velkora::service {

/// One request's head (request line and header fields), found in the bytes a connection has
/// read and parsed by Beast. Only what the service answers by is kept; the views point into
/// the bytes given to parse(), which must stay put while they are used.
class RequestHead final : public boost::beast::http::basic_parser<true> {
 public:
  /// Where a head ends, or why it never may.
  struct Extent {
    std::size_t length = 0;  ///< up to and including the blank line; 0: not complete yet
    int refusal = 0;         ///< 414 or 431 when the head breaks a limit, else 0
  };

  /// Looks for the end of the head at the start of BYTES. A line longer than MAX_LINE (line
  /// break not counted) is refused, 414 for the request line and 431 for a header line, and
  /// so is a head of more than MAX_HEAD bytes; both are found before the head is complete.
  static Extent measure(std::string_view bytes, std::size_t max_line, std::size_t max_head);

  RequestHead();

  /// Parses a complete head as measure() found it. False when it is not well-formed HTTP/1.x.
  bool parse(std::string_view head);

  std::string_view method() const { return method_; }
  std::string_view target() const { return target_; }
  /// The target without its query string.
  std::string_view path() const { return target_.substr(0, target_.find('?')); }
  int version() const { return version_; }  ///< 10 or 11, or another two digits for HTTP/x.y
  std::string_view version_text() const;
  std::string_view user_agent() const { return user_agent_; }
  /// A body follows the head (it is never read).
  bool has_body() const;

 private:
  using string_view = boost::beast::string_view;
  using error_code = boost::beast::error_code;

  void on_request_impl(boost::beast::http::verb method, string_view method_text,
                       string_view target, int version, error_code& ec) override;
  void on_response_impl(int, string_view, int, error_code&) override {}
  void on_field_impl(boost::beast::http::field name, string_view name_text, string_view value,
                     error_code& ec) override;
  void on_header_impl(error_code&) override {}
  void on_body_init_impl(const boost::optional<std::uint64_t>&, error_code&) override {}
  std::size_t on_body_impl(string_view body, error_code&) override { return body.size(); }
  void on_chunk_header_impl(std::uint64_t, string_view, error_code&) override {}
  std::size_t on_chunk_body_impl(std::uint64_t, string_view body, error_code&) override {
    return body.size();
  }
  void on_finish_impl(error_code&) override {}

  std::string_view method_;
  std::string_view target_;
  int version_ = 0;
  std::string_view user_agent_;
};

}  // namespace velkora::service
