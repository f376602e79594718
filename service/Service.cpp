#include "service/Service.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>

#include "service/CommandLine.h"
#include "service/ConfigError.h"
#include "service/ConfigReloader.h"
#include "service/HttpServer.h"

#ifndef VELKORA_VERSION
#define VELKORA_VERSION "unknown"
#endif

namespace velkora::service {

namespace {

// One write() per line, so lines from different threads never interleave.
void log_line(const std::string& text) {
  const std::string line = "velkora-service: " + text + "\n";
  [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
}

// Every connection takes a file descriptor, and the usual soft limit of 1024 would end
// accepting long before the connection cap: raise it to the hard limit and keep the cap
// below what is left. Returns the cap that can be kept.
std::size_t connections_the_system_allows(std::size_t wanted) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
    return wanted;
  }
  if (limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    ::getrlimit(RLIMIT_NOFILE, &limit);
  }
  constexpr rlim_t reserved = 64;  // standard streams, the listener, the config file, the loops
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted + reserved) {
    return wanted;
  }
  return limit.rlim_cur > 2 * reserved ? static_cast<std::size_t>(limit.rlim_cur - reserved) : 64;
}

std::string address_text(const std::string& host, int port) {
  const bool ipv6 = host.find(':') != std::string::npos;
  return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace

int Service::run(const std::vector<std::string>& args) {
  CommandLine options;
  try {
    options = CommandLine::parse(args);
  } catch (const std::invalid_argument& error) {
    log_line(std::string(error.what()) + " (try --help)");
    return 2;
  }
  if (options.help) {
    std::fputs(CommandLine::usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs("velkora-service " VELKORA_VERSION "\n", stdout);
    return 0;
  }

  // Blocked before any thread starts, so every thread inherits the mask and the signals
  // reach only the one that waits for them.
  std::signal(SIGPIPE, SIG_IGN);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGHUP);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  std::unique_ptr<ConfigReloader> config;
  try {
    config = std::make_unique<ConfigReloader>(options.config_file, log_line);
  } catch (const ConfigError& error) {
    log_line(std::string("bad config: ") + error.what());
    return 2;
  }

  HttpServer::Settings settings;
  settings.threads = options.threads != 0 ? options.threads
                                          : std::max(1u, std::thread::hardware_concurrency());
  settings.max_connections = connections_the_system_allows(options.max_connections);
  if (settings.max_connections < options.max_connections) {
    log_line("at most " + std::to_string(settings.max_connections) +
             " connections at once, not " + std::to_string(options.max_connections) +
             ": the limit of open files allows no more");
  }
  settings.max_connections_per_client = options.max_connections_per_client;
  settings.log = log_line;
  HttpServer server(*config, settings);
  std::string error;
  const int port = server.bind(options.host, options.port, error);
  if (port < 0) {
    log_line("cannot listen on " + address_text(options.host, options.port) + ": " + error);
    return 1;
  }
  log_line("listening on http://" + address_text(options.host, port) + " with config " +
           options.config_file);

  config->start_watching(std::chrono::seconds(1));
  std::atomic<bool> signalled_stop = false;
  std::thread waiter([&] {
    for (;;) {
      int signal = 0;
      if (sigwait(&signals, &signal) != 0) {
        continue;
      }
      if (signal == SIGHUP) {
        config->reload("SIGHUP");
        continue;
      }
      signalled_stop = true;
      server.stop();
      return;
    }
  });

  const bool served = server.run();
  if (!signalled_stop) {
    pthread_kill(waiter.native_handle(), SIGTERM);
  }
  waiter.join();
  config->stop_watching();
  if (!served) {
    log_line("the listening socket failed");
    return 1;
  }
  log_line("stopped");
  return 0;
}

}  // namespace velkora::service
