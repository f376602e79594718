#pragma once

namespace velkora::content {
struct Content;
}

namespace velkora::scenes {

/// What every scene builder is given besides the scene: the loaded content
/// (level blocks, bonus tables, settings).
struct SceneContext {
  const content::Content& content;
};

}  // namespace velkora::scenes
