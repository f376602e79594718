#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace velkora::service {

/// Counts open connections in total and per client address, so that one client (or a crowd)
/// cannot take every socket the process may open. Safe from any thread: connections are
/// admitted by the accepting thread and released by the I/O thread that served them.
class ConnectionLimiter {
 public:
  enum class Verdict { admitted, over_total, over_client };

  ConnectionLimiter(std::size_t total, std::size_t per_client)
      : total_limit_(total), client_limit_(per_client) {}

  /// Counts a new connection from CLIENT unless a cap is reached.
  Verdict admit(const std::string& client);
  /// Ends a connection that admit() counted.
  void release(const std::string& client);

  std::size_t open() const;
  std::size_t total_limit() const { return total_limit_; }
  std::size_t client_limit() const { return client_limit_; }

 private:
  const std::size_t total_limit_;
  const std::size_t client_limit_;
  mutable std::mutex mutex_;  // taken once per connection, never per request
  std::size_t open_ = 0;
  std::unordered_map<std::string, std::size_t> per_client_;
};

}  // namespace velkora::service
