#include "backends/desktop/DesktopGame.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <cstdlib>
#include <iostream>
#include <random>

#include "backends/desktop/LocalAdClient.h"
#include "backends/desktop/OfflineBillingClient.h"
#include "backends/desktop/SdlApp.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/Services.h"
#include "engine/SpriteCatalog.h"
#include "backends/desktop/BootTimeMonotonic.h"
#include "platform/ClockFeedingWebClient.h"
#include "backends/desktop/CurlWebClient.h"
#include "backends/desktop/DesktopAndroidBridge.h"
#include "platform/DurableFile.h"
#include "platform/DurableWriter.h"
#include "platform/FileLog.h"
#include "platform/FilePlainPrefs.h"
#include "platform/FileSecurePrefs.h"
#include "platform/Paths.h"
#include "platform/PlainPrefs.h"
#include "platform/Random.h"
#include "platform/SecureClock.h"
#include "platform/SecurePrefs.h"
#include "backends/desktop/SystemClock.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"
#include "platform/WebClient.h"
#include "scenes/Scenes.h"

namespace velkora::app {

static std::filesystem::path AssetDir() {
  if (const char* env = std::getenv("VELKORA_ASSETS")) return env;
#ifdef VELKORA_ASSET_DIR
  return VELKORA_ASSET_DIR;
#else
  return "assets";
#endif
}

namespace {

// VELKORA_AD_FAIL=N: the first N ad requests of the run fail, for trying the failure path
// (any other value: the first one).
// The automatic ad zone gets no fill unless VELKORA_AD_AUTO is set: a desktop player gets
// a placeholder video only when they ask for one.
LocalAdClient::Options AdOptions(const std::string& auto_zone) {
  LocalAdClient::Options options;
  if (std::getenv("VELKORA_AD_AUTO") == nullptr) options.unfilled_zones.insert(auto_zone);
  if (const char* env = std::getenv("VELKORA_AD_FAIL")) {
    char* end = nullptr;
    const long n = std::strtol(env, &end, 10);
    options.fail_requests = end != env && n > 0 ? static_cast<int>(n) : 1;
  }
  return options;
}


// The stores and the clock, made together on a worker while the window opens.
struct Stores {
  Stores(const platform::Paths& paths, platform::Log& log)
      : prefs(paths, log), plain(paths, log), clock(wall, monotonic, paths, log, &prefs) {}
  platform::FileSecurePrefs prefs;
  platform::FilePlainPrefs plain;
  platform::SystemClock wall;
  platform::BootTimeMonotonic monotonic;
  platform::SecureClock clock;
};

}  // namespace

int RunDesktopGame(const DesktopOptions& options) {
  auto t0 = std::chrono::steady_clock::now();
  auto ms = [&t0] {
    return std::to_string(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
            .count() /
        1000.0);
  };
  const bool trace = std::getenv("VELKORA_TRACE_STARTUP") != nullptr;
  auto mark = [&](const char* what) {
    if (trace) std::cerr << "start-up " << ms() << " ms: " << what << "\n";
  };
  platform::Paths paths =
      options.data_dir ? platform::Paths(*options.data_dir) : platform::Paths::Desktop();
  platform::FileLog log(paths.Join("velkora.log"));
  // Saves go to the disk on a thread of their own, in order; it writes what is still
  // queued before the game ends (declared before the stores, so it outlives them).
  platform::DurableWriter writer(log);
  platform::DurableWriter::Install(&writer);
  // The content and the stores do not need the window: they are read while it opens.
  std::vector<std::string> problems;
  auto content_ready = std::async(std::launch::async, [&] {
    // Problems and notes alike go to the developer log.
    return content::Content::Load(
        options.content_dir ? *options.content_dir : content::Content::DefaultDir(), &problems,
        &problems);
  });
  auto stores_ready = std::async(std::launch::async,
                                 [&] { return std::make_unique<Stores>(paths, log); });
  // The web client opens libcurl and its many libraries on its own thread: started before
  // the window, that loading is over before the first frame needs the loader.
  platform::CurlWebClient curl;

  backends::SdlAppOptions app_options;
  app_options.max_frames = options.max_frames;
  app_options.screenshot = options.screenshot;
  app_options.report_first_frame = options.report_first_frame;
  // Which sprites the first screen drew last time: a cache, any damage just means that
  // every sprite is decoded again.
  // The scene's name goes into a file name only when it is a plain word.
  const std::string& first_scene = options.scene;
  const bool plain_name = !first_scene.empty() && first_scene.size() < 32 &&
                          std::all_of(first_scene.begin(), first_scene.end(), [](char c) {
                            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                          });
  const std::filesystem::path first_sprites_file =
      paths.Join("first_sprites_" + (plain_name ? first_scene : std::string("other")) + ".txt");
  if (auto bytes = plain_name ? platform::ReadWholeFile(first_sprites_file) : std::nullopt) {
    for (const std::string& name : text::Split(*bytes, '\n'))
      if (!name.empty() && name.size() < 64 &&
          name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos)
        app_options.first_sprites.push_back(name);
  }
  app_options.first_sprites_drawn = [&, previous = app_options.first_sprites](
                                        std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    if (!plain_name || names == previous) return;
    std::string bytes;
    for (const std::string& n : names) bytes += n + "\n";
    platform::SaveFileDurably(first_sprites_file, bytes, log,
                              "cannot save " + first_sprites_file.string());
  };
  std::filesystem::path assets = AssetDir();
  backends::SdlApp app(assets, log, app_options);
  if (!app.ok()) {
    std::cerr << "velkora: cannot open a window (see " << paths.Join("velkora.log").string()
              << ").\n  Without a display, run: xvfb-run -s '-screen 0 720x1280x24' velkora\n";
    return 1;
  }

  mark("window");
  content::Content content = content_ready.get();
  for (auto& p : problems) log.Write(p);
  std::unique_ptr<Stores> stores = stores_ready.get();
  platform::FileSecurePrefs& prefs = stores->prefs;
  platform::FilePlainPrefs& plain = stores->plain;
  platform::SecureClock& clock = stores->clock;
  mark("content and stores");
  platform::TextShaper shaper;
  platform::CurlWebClient::Settings web_settings;
  web_settings.timeout_seconds = content.settings.web_timeout_seconds;
  curl.set_settings(web_settings);
  // Replies of our own service carry a Date header: a trusted time for the clock.
  platform::ClockFeedingWebClient web(curl, clock);
  LocalAdClient ads(AdOptions(content.settings.zone_auto));
  OfflineBillingClient billing;
  platform::DesktopAndroidBridge::Settings bridge_settings;
  bridge_settings.store_page = content.settings.bazaar_web + "{id}";
  // A share goes to the window's clipboard, and the window says so.
  bridge_settings.copy_text = [&app](const std::string& text) { return app.SetClipboardText(text); };
  bridge_settings.notify = [&app, &shaper](const std::string& text) {
    app.ShowNotice(shaper.Shape(text));
  };
  platform::DesktopAndroidBridge android(log, bridge_settings);
  platform::Random random(static_cast<uint64_t>(std::random_device{}()));

  engine::Services services{log, prefs,   plain,   clock,  shaper, web,
                            ads, billing, android, random, paths,  app};
  mark("services");
  engine::SpriteCatalog sprites;
  if (!sprites.Load(assets / "sprites.json"))
    log.Write("no sprite catalogue in " + assets.string() + "; sprites keep their scene sizes");
  engine::Engine engine(services, app.audio(), &sprites);
  scenes::SceneContext context{content};
  scenes::RegisterScenes(engine, context);
  std::string first = engine.HasScene(options.scene) ? options.scene : "Game";
  if (!engine.LoadSceneNow(first)) {
    std::cerr << "velkora: no scene to start\n";
    return 1;
  }
  mark("scene built");
  long frames = app.Run(engine);
  mark("run over");
  clock.Save();
  log.Write("frames presented: " + std::to_string(frames));
  if (options.max_frames >= 0) std::cout << "frames presented: " << frames << "\n";
  return 0;
}

}  // namespace velkora::app
