#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace velkora::engine {
class Transform;
}

namespace velkora {

class GameManager;

/// The tile board: one tile per piece, dropped in turn from seven spawn points, and
/// the used tiles of the saved progress level hidden again.
class InstantiateItem : public engine::Component {
 public:
  static constexpr int kSpawnPoints = 7;

  GameManager* _manager = nullptr;
  std::vector<engine::Transform*> pos;    ///< spawn points; 0 to 6 are used
  std::vector<engine::Template> prifab;   ///< tile templates by piece length 1 to 5
  std::vector<engine::Template> oneChar;  ///< four alternatives for two-character pieces
  std::vector<engine::GameObject*> gm;    ///< the tiles; tile index = piece index
  int range = 0;                          ///< next spawn point
  int rr = 0;                             ///< template of the current piece
  int level = 0;                          ///< saved progress level
  std::vector<std::u16string> Horof;
  std::vector<int> count_answer;
  std::vector<int> count_search;
  std::vector<std::u16string> save_item;  ///< tiles used in found words ("ListItem")

  std::string_view TypeName() const override { return "InstantiateItem"; }
  void Start() override;
  void Report(nlohmann::json& dump) const override;

  /// Replaces `list` with the lines of the progress list `file_name`, if it exists.
  void LoadToList(std::vector<std::u16string>& list, std::string_view file_name);

 private:
  void CreateItem();
  void ItemWord(int i);

  // For the dump: which template each tile came from and where it started. A template is
  // named by its prifab index 0..4, or kAlternative + r once oneChar[r] took slot 1.
  static constexpr int kAlternative = 10;
  std::vector<int> slot_template_;
  std::vector<int> tile_template_;
  std::vector<int> tile_spawn_;
};

}  // namespace velkora
