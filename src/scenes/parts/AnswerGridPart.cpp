/*
 * Builds one inactive view that holds a clue label and, below it, the object the answer rows grow
 * from, then returns pointers to all three.
 */
#include "scenes/parts/AnswerGridPart.h"

#include "engine/GameObject.h"
#include "engine/Label.h"
#include "puzzle/InstantiateWord.h"
#include "scenes/PuzzleTemplates.h"
#include "scenes/UiBuilder.h"

namespace velkora::scenes {

using engine::GameObject;

AnswerGridPart AnswerGridPart::Build(UiBuilder& ui, const Def& def) {
  AnswerGridPart part;
  GameObject& view = ui.Object("Level", nullptr);
  GameObject& clue = ui.Label({.name = "txt_issue",
                               .parent = &view,
                               .pos = {0, def.clue_y},
                               .size = {680, 60},
                               .font_size = 34});
  // The view is centred on x 0, so half the strip's width to the right is the strip's right edge.
  GameObject& rows_object =
      ui.Object("Rows", &view, {InstantiateWord::kStripWidth / 2, def.rows_y});  // the right edge
  auto& rows = rows_object.AddComponent<InstantiateWord>();
  rows.prifab = PuzzleTemplates::Row();
  // Hides both children at once; the returned pointers still reach them.
  view.SetActive(false);
  part.view = &view;
  part.clue = clue.GetComponent<engine::Label>();
  part.rows = &rows;
  return part;
}

}  // namespace velkora::scenes
