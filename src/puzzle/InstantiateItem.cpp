/*
 * Builds the board's tiles from the level's pieces. Start copies the piece lists from the
 * GameManager, whose level record must be filled by then, restores the list of used tiles when the
 * progress level is played in "Game", and creates the tiles. The tile, template and spawn arrays
 * share the piece index, which is also what saved entries hold.
 */
#include "puzzle/InstantiateItem.h"

#include <nlohmann/json.hpp>

#include "content/Keys.h"
#include "engine/DumpKey.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/Transform.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SecurePrefs.h"
#include "platform/Text.h"
#include "puzzle/GameManager.h"
#include "puzzle/ItemWord.h"
#include "puzzle/ListFile.h"

namespace velkora {

const engine::DumpKey kTilesKey("tiles");

void InstantiateItem::Start() {
  save_item.clear();
  Horof = _manager->Horof;
  count_answer = _manager->count_answer;
  count_search = _manager->count_search;
  gm.assign(Horof.size(), nullptr);
  // Read after Horof and before the load: the list is tagged with this level and its entries are
  // checked against the piece count.
  level = services().prefs.Get(keys::kLevel);
  if (level == GameManager::level_counter && _manager->name_sine == u"Game")
    LoadToList(save_item, keys::kListItem);

  CreateItem();
}

void InstantiateItem::LoadToList(std::vector<std::u16string>& list, std::string_view file_name) {
  // A list of an older version keeps only tiles of this level.
  ListFile::Load(services(), list, file_name, level, [this](const std::u16string& e) {
    return ListFile::Index(e, Horof.size()) >= 0;
  });
}

void InstantiateItem::CreateItem() {
  slot_template_ = {0, 1, 2, 3, 4};
  tile_template_.assign(Horof.size(), 0);
  tile_spawn_.assign(Horof.size(), 0);
  const bool alternatives = GameManager::level_counter >= 300 || _manager->name_sine == u"Chalesh";
  for (size_t i = 0; i < Horof.size(); ++i) {
    // Template index is length minus one, so three characters select 2; an empty piece also keeps
    // the previous choice.
    const size_t length = Horof[i].size();
    // A piece of six or more characters keeps the template of the piece before it.
    if (length >= 1 && length <= 5) rr = static_cast<int>(length) - 1;
    // Each such piece draws again and overwrites slot 1, so slot_template_ records the draw for
    // the dump before the tile is created.
    if (length == 2 && alternatives && oneChar.size() >= 4 && prifab.size() >= 2) {
      const int r = services().random.Range(0, 4);
      prifab[1] = oneChar[static_cast<size_t>(r)];
      slot_template_[1] = kAlternative + r;
    }
    ItemWord(static_cast<int>(i));
  }
  // The tiles of found words are hidden again on their first frame.
  for (const auto& entry : save_item) {
    int k = ListFile::Index(entry, gm.size());
    velkora::ItemWord* tile = k >= 0 && gm[static_cast<size_t>(k)]
                                  ? gm[static_cast<size_t>(k)]->GetComponent<velkora::ItemWord>()
                                  : nullptr;
    if (!tile) {
      services().log.Write("ListItem: skipped entry \"" + text::ToUtf8(entry) + "\"");
      continue;
    }
    tile->remov = true;
  }
}

void InstantiateItem::ItemWord(int i) {
  const size_t at = static_cast<size_t>(i);
  // Without a template the slot in gm stays null and no spawn point is used up, so readers of gm
  // must check for null.
  if (static_cast<size_t>(rr) >= prifab.size() || !prifab[static_cast<size_t>(rr)]) return;
  engine::GameObject& tile = scene().Instantiate(prifab[static_cast<size_t>(rr)], &gameObject());
  gm[at] = &tile;
  tile_template_[at] = slot_template_[static_cast<size_t>(rr)];
  tile_spawn_[at] = range;
  if (static_cast<size_t>(range) < pos.size() && pos[static_cast<size_t>(range)])
    tile.transform().set_local_position(pos[static_cast<size_t>(range)]->local_position());
  tile.transform().set_local_rotation(0);
  if (auto* word = tile.GetComponent<velkora::ItemWord>()) {
    word->answer = Horof[at];
    // The tile's search comes from count_answer, not count_search: the word hint compares it with
    // a row index. Both lists need an entry for every piece.
    word->search = count_answer[at];
    word->count_search = count_search[at];
  }
  // Past the last spawn point the positions are reused from the first.
  range = (range + 1) % kSpawnPoints;
}

void InstantiateItem::Report(nlohmann::json& dump) const {
  nlohmann::json tiles = nlohmann::json::array();
  for (size_t i = 0; i < gm.size(); ++i) {
    if (!gm[i]) continue;
    auto* word = gm[i]->GetComponent<velkora::ItemWord>();
    // A draw of 2 is dumped as "alt2", an ordinary template as its plain number.
    nlohmann::json kind =
        tile_template_[i] >= kAlternative
            ? nlohmann::json("alt" + std::to_string(tile_template_[i] - kAlternative))
            : nlohmann::json(tile_template_[i]);
    tiles.push_back({{"piece", word ? text::ToUtf8(word->answer) : std::string()},
                     {"active", word && word->active},
                     {"visible", gm[i]->activeSelf()},
                     {"scale", gm[i]->transform().local_scale().x},
                     {"template", kind},
                     {"spawn", tile_spawn_[i]}});
  }
  dump["tiles"] = tiles;
}

}  // namespace velkora
