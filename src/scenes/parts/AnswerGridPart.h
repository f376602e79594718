#pragma once

namespace velkora {
class InstantiateWord;
}

namespace velkora::engine {
class GameObject;
class Label;
}  // namespace velkora::engine

namespace velkora::scenes {

class UiBuilder;

/// The clue and the answer rows under it ("Level"), created hidden: the level's data
/// shows them once it exists.
class AnswerGridPart {
 public:
  struct Def {
    float clue_y = 505;
    float rows_y = 440;  ///< the rows' strip hangs from here, flush right
  };

  engine::GameObject* view = nullptr;
  engine::Label* clue = nullptr;
  InstantiateWord* rows = nullptr;

  static AnswerGridPart Build(UiBuilder& ui, const Def& def);
};

}  // namespace velkora::scenes
