#include "TestClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <stdexcept>

namespace velkora::service::test {

namespace {

// curl_easy_init would do this itself, but not safely from several threads at once.
const bool curl_ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

// libcurl may deliver a body in several pieces, hence the append. Returning any other number than
// it passed in would abort the transfer.
size_t collect_body(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// Called once per header line. The status line has no colon and is skipped; "Date: X\r\n" is
// stored as "date" with "X", which is why lookups use lower-case names.
size_t collect_header(char* data, size_t size, size_t count, void* user) {
  const std::string line(data, size * count);
  const auto colon = line.find(':');
  if (colon != std::string::npos) {
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    value.erase(value.find_last_not_of("\r\n") + 1);
    static_cast<std::multimap<std::string, std::string>*>(user)->emplace(name, value);
  }
  return size * count;
}

}  // namespace

std::string TestClient::Reply::header(const std::string& lower_case_name) const {
  const auto found = headers.find(lower_case_name);
  return found == headers.end() ? std::string() : found->second;
}

TestClient::TestClient() : curl_(curl_easy_init()) {
  if (!curl_ready || curl_ == nullptr) {
    throw std::runtime_error("curl_easy_init failed");
  }
}

TestClient::~TestClient() {
  curl_easy_cleanup(static_cast<CURL*>(curl_));
}

TestClient::Reply TestClient::request(const std::string& method, const std::string& url) {
  CURL* curl = static_cast<CURL*>(curl_);
  Reply reply;
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Cache-Control: max-age=0, no-cache, no-store");
  headers = curl_slist_append(headers, "Pragma: no-cache");

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // Options stay set on the handle between calls, so both are set every time: a null custom method
  // clears, for example, a POST from the call before.
  curl_easy_setopt(curl, CURLOPT_NOBODY, method == "HEAD" ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST,
                   method == "GET" || method == "HEAD" ? nullptr : method.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect_body);
  // These point into the local reply and are valid for this transfer only; the next call sets them
  // anew.
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collect_header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.headers);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 5000L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

  const CURLcode result = curl_easy_perform(curl);
  curl_slist_free_all(headers);
  long opened = 0;
  // Gives the connections opened by this transfer alone, 0 when an open one was reused, so the
  // total has to be added up here.
  curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &opened);
  connections_ += opened;
  if (result != CURLE_OK) {
    reply.error = curl_easy_strerror(result);
    return reply;
  }
  reply.sent = true;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  return reply;
}

std::string TestClient::raw(int port, const std::string& bytes) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return "<connect failed>";
  }
  // Sent in pieces while reading, as a client that keeps writing after the reply would.
  std::string reply;
  std::size_t sent = 0;
  char buffer[4096];
  for (;;) {
    // Writability is asked for only while bytes are left; otherwise poll would return at once over
    // and over on an idle socket.
    pollfd entry{fd, static_cast<short>(POLLIN | (sent < bytes.size() ? POLLOUT : 0)), 0};
    // Two seconds without any event end the exchange, so a reply on a connection that stays open
    // is still returned.
    if (::poll(&entry, 1, 2000) <= 0) {
      break;
    }
    if ((entry.revents & POLLOUT) != 0) {
      const ssize_t n = ::send(fd, bytes.data() + sent,
                               std::min<std::size_t>(bytes.size() - sent, 4096), MSG_NOSIGNAL);
      if (n <= 0) {
        // A failed send ends the writing but not the reading, as a refusal may already be waiting
        // to be received.
        sent = bytes.size();
      } else {
        sent += static_cast<std::size_t>(n);
      }
    }
    if ((entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) {
        break;
      }
      reply.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return reply;
}

int TestClient::connect_from(const std::string& from, int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in source{};
  source.sin_family = AF_INET;
  ::inet_pton(AF_INET, from.c_str(), &source.sin_addr);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Binding before connecting fixes the source address the service sees; the port is left at 0 for
  // the system to choose.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string TestClient::read_until_closed(int fd, int timeout_ms, bool& closed) {
  std::string got;
  closed = false;
  // One deadline for the whole read, so a peer that sends byte by byte cannot extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd entry{fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
      return got;
    }
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    // An orderly end (0) and an error such as a reset (-1) both count as closed.
    if (n <= 0) {
      closed = true;
      return got;
    }
    got.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace velkora::service::test
