/*
 * Creates the season rows in batches as the list is scrolled, instead of all at the start. num
 * counts the rows requested and count the rows created; AddBatch raises num and InstationItem
 * creates rows until count catches up. Update requests batches by two rules, a falling scrollbar
 * threshold and the lower edge of the viewport. FillRow then unlocks and marks a row from the
 * progress read in Start.
 */
#include "menus/CreatePanelFasl.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/Keys.h"
#include "engine/DumpKey.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scrollbar.h"
#include "engine/Services.h"
#include "menus/CreateImageLevel.h"
#include "menus/LevelManager.h"
#include "platform/SecurePrefs.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"

namespace velkora {

const engine::DumpKey kSeasonsKey("seasons");

std::u16string CreatePanelFasl::SeasonTitle(int season) {
  return std::u16string(kSeasonWord) + text::ToUtf16(std::to_string(season));
}

void CreatePanelFasl::Start() {
  level = services().prefs.Get(keys::kLevel);
  // 1700 levels give 170 seasons, and so a list 17000 units high.
  number = LevelManager::number_level / kLevelsPerSeason;
  // The whole height from the start, so the scrollbar spans every season.
  transform().set_size({kListWidth, static_cast<float>(number) * kRowHeight});
  // num is 0 unless it was set beforehand, so the first rows normally come from Update.
  InstationItem();
}

void CreatePanelFasl::Update() {
  if (!scroll) return;
  const float at = scroll->value();
  // Every threshold the list passed since the last frame, not one per frame: a fast wheel
  // or drag would otherwise outrun the rows and show an empty list.
  while (at <= value) {
    // Lowering the threshold on every pass is what ends the loop. From 1 with the scrollbar at
    // 0.95 it drops to 0.97 and then 0.94, requesting two batches.
    value -= at == 0 ? 0.02f : 0.03f;
    if (num == number) break;
    AddBatch();
  }
  // The thresholds alone trail the viewport by up to a quarter of its height near the
  // top; rows are also made down to its bottom edge.
  const float viewport = scroll->transform().size().y;
  const float range = std::max(0.0f, transform().size().y - viewport);
  // The scrollbar reads 1 at the top and 0 at the end, so this is the depth of the viewport's
  // lower edge. For a 17000 list, an 800 viewport and a value of 0.5 it is 0.5 x 16200 + 800 =
  // 8900, which needs 90 rows in batches of ten.
  const float bottom = (1 - at) * range + viewport;
  while (num < number && static_cast<float>(num) * kRowHeight < bottom) AddBatch();
}

void CreatePanelFasl::AddBatch() {
  num = std::min(num + kRowsPerBatch, number);
  InstationItem();
}

void CreatePanelFasl::InstationItem() {
  if (!prifab) return;
  // Starting at count makes a repeated call harmless: rows that exist are not created again.
  for (int i = count; i < num; ++i) {
    engine::GameObject& row = scene().Instantiate(prifab, &gameObject());
    row.transform().set_local_rotation(0);
    gm = &row;
    FillRow(row, i);
    ++count;
  }
}

void CreatePanelFasl::FillRow(engine::GameObject& row, int i) {
  if (engine::GameObject* title = row.child(0))
    if (auto* label = title->GetComponent<engine::Label>())
      label->set_text(services().shaper.Shape(text::ToUtf8(SeasonTitle(i + 1))));
  const int first = kLevelsPerSeason * i;
  // Row 2 starts at level index 20, so progress 19 leaves it locked and 20 opens it.
  if (first > level) return;  // locked: the template's lock stays
  if (engine::GameObject* lock = row.child(2)) lock->SetActive(false);
  engine::GameObject* button = row.child(1);
  if (!button) return;
  if (auto* season = button->GetComponent<CreateImageLevel>()) {
    season->num = kLevelsPerSeason * (i + 1);
    season->active = true;
    season->level = le;
  }
  // Marks only the season that holds the next level: progress 24 marks row 2, which covers 20 to
  // 29. With all 1700 levels solved, no row is marked.
  if (level <= first + kLevelsPerSeason - 1) {
    if (auto* image = button->GetComponent<engine::Image>()) image->set_color(kHereColor);
    if (engine::GameObject* here = button->child(0))
      if (auto* label = here->GetComponent<engine::Label>())
        label->set_text(text::ToUtf8(kHereText));
  }
}

void CreatePanelFasl::DescribeFields(engine::FieldReport& report) const {
  report.Object("le", le);
  report.Object("gm", gm);
}

void CreatePanelFasl::RegisterOperations(engine::Operations& ops) {
  ops.Add("InstationItem", [this] { InstationItem(); });
}

void CreatePanelFasl::Report(nlohmann::json& dump) const {
  nlohmann::json rows = nlohmann::json::array();
  int i = 0;
  for (engine::GameObject* row : gameObject().children()) {
    // Destroyed rows are left out before numbering, since each title is worked out from the row's
    // place among the remaining children and not read from its label.
    if (row->destroyed()) continue;
    engine::GameObject* button = row->child(1);
    engine::GameObject* lock = row->child(2);
    auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
    auto* here =
        button && button->child(0) ? button->child(0)->GetComponent<engine::Label>() : nullptr;
    rows.push_back({{"title", text::ToUtf8(SeasonTitle(++i))},
                    {"open", lock ? !lock->activeSelf() : true},
                    {"green", image ? image->color() == kHereColor : false},
                    {"here", here ? here->text() : std::string()}});
  }
  dump["seasons"] = rows;
}

}  // namespace velkora
