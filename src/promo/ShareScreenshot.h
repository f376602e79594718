#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace velkora {

/// Recommends the game: hands a fixed Persian text and the game's short download link
/// to Android's share mechanism, and the player picks the receiving app. Only text is
/// sent, though the intent's type says "image/jpeg" (some receivers may then look for an
/// image that is not there).
class ShareScreenshot : public engine::Component {
 public:
  /// The four lines, joined by line feeds, as the share text begins.
  static const std::string& Text();

  /// `link`: the game's short download link.
  explicit ShareScreenshot(std::string link);

  int resWidth = 720;
  int resHeight = 1280;
  std::string matn;

  std::string_view TypeName() const override { return "ShareScreenshot"; }
  void RegisterOperations(engine::Operations& ops) override;
  void Report(nlohmann::json& dump) const override;

  /// Starts one share, sent after the current frame has been drawn.
  void shareGame();
  /// What a share sends: the text, two line feeds, a space and the link.
  std::string Message() const;

 private:
  engine::Task captureScreenshot();

  std::string link_;
  int shares_ = 0;  ///< intents started in this scene (for the dump)
};

}  // namespace velkora
