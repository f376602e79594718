#pragma once

namespace velkora::platform {
class Log;
class SecurePrefs;
class PlainPrefs;
class Clock;
class TextShaper;
class WebClient;
class AdClient;
class BillingClient;
class AndroidBridge;
class Random;
class Paths;
}  // namespace velkora::platform

namespace velkora::engine {

class AppHost;

/// The outside services, handed to the engine by the entry point and reachable from
/// every component (no hidden singletons).
struct Services {
  platform::Log& log;
  platform::SecurePrefs& prefs;
  platform::PlainPrefs& plain;
  platform::Clock& clock;
  platform::TextShaper& shaper;
  platform::WebClient& web;
  platform::AdClient& ads;
  platform::BillingClient& billing;
  platform::AndroidBridge& android;
  platform::Random& random;
  platform::Paths& paths;
  AppHost& app;
};

}  // namespace velkora::engine
