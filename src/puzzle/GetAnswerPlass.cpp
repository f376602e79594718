#include "puzzle/GetAnswerPlass.h"

#include "content/LevelGrammar.h"
#include "puzzle/GameManager.h"

namespace velkora {

void GetAnswerPlass::Awake() {
  const int index = GameManager::level_counter;
  // A table without an entry for this level leaves the scene's own value in place.
  if (index < 0 || static_cast<size_t>(index) >= Answer_Plass.size()) return;
  const std::u16string& entry = Answer_Plass[static_cast<size_t>(index)];
  if (entry.empty()) return;
  _manager->Answer_Plass = content::BonusWords(entry);
}

}  // namespace velkora
