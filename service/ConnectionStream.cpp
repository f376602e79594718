/*
 * Buffers one connection's socket in both directions. read() serves bytes from in_, which fill()
 * refills, and write() gathers a reply in out_ until flush() sends it. Sends and receives do not
 * block; wait_for() does the waiting, so the timeouts come from limits_ or the caller. Pending
 * output is flushed before waiting for more input, as the client may need that reply before it
 * sends again. begin_request() must run before each request to renew its budget and deadline; the
 * constructor does so for the first. close() ends the descriptor, so it comes last.
 */
#include "service/ConnectionStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velkora::service {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// For a family other than IPv4 or IPv6, ip becomes empty and port keeps its value.
void address_of(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

}  // namespace

ConnectionStream::ConnectionStream(int fd, const Limits& limits) : fd_(fd), limits_(limits) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    address_of(address, remote_ip_, remote_port_);
  }
  // getpeername() overwrote length with the size of the address it stored, so it is set back to
  // the full buffer.
  length = sizeof address;
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    address_of(address, local_ip_, local_port_);
  }
  begin_request();
}

bool ConnectionStream::wait_for(short events, milliseconds timeout) const {
  pollfd entry{fd_, events, 0};
  // Fixed before the loop, so a signal that interrupts poll() does not lengthen the wait.
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    // A negative timeout would make poll() wait without end, so a passed deadline becomes 0.
    const int result =
        ::poll(&entry, 1, static_cast<int>(std::max<milliseconds::rep>(left.count(), 0)));
    // poll() also reports a hang-up or socket error here, so true means only that the next recv or
    // send will not have to wait.
    if (result > 0) {
      return true;
    }
    if (result == 0 || errno != EINTR) {
      return false;
    }
  }
}

bool ConnectionStream::wait_for_request(milliseconds idle, const std::function<bool()>& stopping) {
  if (in_pos_ < in_len_) {
    return true;  // pipelined
  }
  if (!flush()) {
    return false;
  }
  // The client has often sent its next request by the time the last reply's log line is out.
  if (const ssize_t got = ::recv(fd_, in_.data(), in_.size(), MSG_DONTWAIT); got >= 0) {
    in_pos_ = 0;
    in_len_ = static_cast<std::size_t>(got);
    return true;  // a request, or the end of the connection for process_request to see
  }
  const auto deadline = Clock::now() + idle;
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      return false;
    }
    // Waits in slices of 100 ms at most so that stopping() is asked regularly; input that arrives
    // in a slice is served before stopping() is consulted.
    if (wait_for(POLLIN, std::min(left, milliseconds(100)))) {
      return true;
    }
    if (stopping()) {
      return false;
    }
  }
}

// in_pos_ and in_len_ stay untouched, since the buffer may already hold the start of the next
// request.
void ConnectionStream::begin_request() {
  consumed_ = 0;
  line_ = 0;
  longest_line_ = 0;
  over_budget_ = false;
  head_deadline_ = Clock::now() + limits_.head_timeout;
  bytes_out_at_begin_ = bytes_out_;
}

bool ConnectionStream::fill() {
  if (!flush()) {
    return false;  // a reply that cannot leave makes reading on pointless
  }
  for (;;) {
    const ssize_t got = ::recv(fd_, in_.data(), in_.size(), MSG_DONTWAIT);
    // Zero bytes mean the client closed its side; that returns true with an empty buffer, which
    // read() passes on as 0.
    if (got >= 0) {
      in_pos_ = 0;
      in_len_ = static_cast<std::size_t>(got);
      return true;
    }
    if (errno == EINTR) {
      continue;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      return false;
    }
    const auto to_deadline =
        std::chrono::duration_cast<milliseconds>(head_deadline_ - Clock::now());
    // The deadline stays put however many bytes trickle in: with a read timeout of 5 s and 2 s
    // left for the head, the wait is 2 s.
    const auto timeout = std::min(limits_.read_timeout, to_deadline);
    if (timeout.count() <= 0 || !wait_for(POLLIN, timeout)) {
      return false;
    }
  }
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  // cpp-httplib reads the head one byte at a time.
  if (size == 1 && in_pos_ < in_len_ && consumed_ < limits_.head_bytes) {
    const char c = in_[in_pos_++];
    *ptr = c;
    ++consumed_;
    ++line_;
    if (c == '\n') {
      longest_line_ = std::max(longest_line_, line_);
      line_ = 0;
    }
    return 1;
  }
  if (size == 0) {
    return 0;
  }
  if (in_pos_ == in_len_) {
    if (!fill()) {
      return -1;
    }
    if (in_len_ == 0) {
      return 0;  // the client closed its side
    }
  }
  std::size_t count = std::min(size, in_len_ - in_pos_);
  // Bytes up to the limit are still delivered: with a limit of 8192 and 8000 consumed, a read of
  // 500 returns 192, and the next one sets over_budget_ and fails.
  if (consumed_ + count > limits_.head_bytes) {
    count = limits_.head_bytes - consumed_;
    if (count == 0) {
      over_budget_ = true;
      return -1;
    }
  }
  const char* from = in_.data() + in_pos_;
  for (std::size_t i = 0; i < count; ++i) {
    ++line_;
    if (from[i] == '\n') {
      longest_line_ = std::max(longest_line_, line_);
      line_ = 0;
    }
  }
  // Counts a line that has no newline yet, so its length shows before it ends.
  longest_line_ = std::max(longest_line_, line_);
  std::memcpy(ptr, from, count);
  in_pos_ += count;
  consumed_ += count;
  return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  if (failed_) {
    return -1;
  }
  // Success means the bytes are buffered, not sent; a send error shows in a later write() or
  // flush().
  out_.append(ptr, size);
  bytes_out_ += size;
  // Sending at 64 KiB keeps a large reply from piling up whole in memory.
  if (out_.size() >= 64 * 1024 && !flush()) {
    return -1;
  }
  return static_cast<ssize_t>(size);
}

bool ConnectionStream::flush() {
  std::size_t sent = 0;
  while (!failed_ && sent < out_.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error; SIGPIPE would by default
    // end the process.
    const ssize_t result =
        ::send(fd_, out_.data() + sent, out_.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (result >= 0) {
      sent += static_cast<std::size_t>(result);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // The timeout covers each wait for room, not the whole reply, so a slow client that keeps
      // reading is not cut off.
      failed_ = !wait_for(POLLOUT, limits_.write_timeout);
    } else if (errno != EINTR) {
      failed_ = true;
    }
  }
  // Cleared after a failure too: failed_ stays set, so what could not be sent is dropped and later
  // writes return -1.
  out_.clear();
  return !failed_;
}

bool ConnectionStream::is_readable() const {
  // Buffered bytes are checked first because poll() sees only what is still in the kernel.
  return in_pos_ < in_len_ || wait_for(POLLIN, limits_.read_timeout);
}

bool ConnectionStream::is_writable() const {
  return !failed_;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  ip = remote_ip_;
  port = remote_port_;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  ip = local_ip_;
  port = local_port_;
}

void ConnectionStream::close() {
  flush();
  char probe = 0;
  // Closing a TCP socket with unread input can send a reset that destroys the reply before the
  // client has read it. So the sending side is shut first and the input drained, for at most a
  // second or about 256 KiB. MSG_PEEK leaves the probed byte in place.
  const bool unread = in_pos_ < in_len_ || ::recv(fd_, &probe, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
  if (unread && !failed_) {
    ::shutdown(fd_, SHUT_WR);
    const auto deadline = Clock::now() + milliseconds(1000);
    std::size_t drained = 0;
    while (drained < 256 * 1024) {
      const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
      if (left.count() <= 0 || !wait_for(POLLIN, left)) {
        break;
      }
      const ssize_t got = ::recv(fd_, in_.data(), in_.size(), MSG_DONTWAIT);
      // An interrupted or empty receive goes round again under the same deadline; end of stream or
      // another error ends the draining.
      if (got <= 0 && !(got < 0 && (errno == EINTR || errno == EAGAIN))) {
        break;
      }
      drained += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
    }
  } else {
    ::shutdown(fd_, SHUT_RDWR);
  }
  ::close(fd_);
}

}  // namespace velkora::service
