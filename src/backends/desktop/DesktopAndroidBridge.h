#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/AndroidBridge.h"

namespace velkora::platform {

class Log;

/// Android's intents on a desktop: the store app's details or rating screen opens
/// the store's web page for the app, a text share goes to the clipboard and the log,
/// a link opens in the browser. Programs are started with an argument vector, never
/// through a shell, and only http and https links are opened.
class DesktopAndroidBridge final : public AndroidBridge {
 public:
  /// Starts argv[0] (looked up in PATH) with the rest as its arguments, `stdin_text`
  /// on its standard input if given; true if it started.
  using Spawner =
      std::function<bool(const std::vector<std::string>& argv, const std::string* stdin_text)>;

  struct Settings {
    std::string store_package = "com.farsitel.bazaar";
    /// The store's web page of an app; "{id}" stands for the app's identifier.
    std::string store_page = "https://cafebazaar.ir/app/{id}";
    std::string link_opener = "xdg-open";
    Spawner spawn;  ///< empty: posix_spawnp
    /// The window's clipboard (true: copied); empty: the clipboard tools below.
    std::function<bool(const std::string&)> copy_text;
    /// Tells the player something in the desktop's own words (a shared text was copied).
    std::function<void(const std::string&)> notify;
  };

  explicit DesktopAndroidBridge(Log& log);
  DesktopAndroidBridge(Log& log, Settings settings);

  void StartActivity(const Intent& intent) override;
  void OpenUrl(const std::string& url) override;
  bool IsDevelopmentEnvironment() override { return false; }

  /// An absolute http or https link with a host, without spaces or control characters.
  static bool IsWebLink(const std::string& url);
  /// The value of a query key of a link ("id" of "bazaar://details?id=x"), not decoded.
  static std::optional<std::string> QueryValue(const std::string& url, const std::string& key);
  /// The default spawner.
  static bool Spawn(const std::vector<std::string>& argv, const std::string* stdin_text);

 private:
  void CopyToClipboard(const std::string& text);

  Log& log_;
  Settings settings_;
};

}  // namespace velkora::platform
