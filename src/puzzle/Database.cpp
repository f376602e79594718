#include "puzzle/Database.h"

#include <algorithm>
#include <array>

#include "content/LevelGrammar.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "puzzle/GameManager.h"

namespace velkora {

std::u16string& Database::Block(int k) {
  static constexpr std::array<std::u16string Database::*, kBlocks> kFields = {
      &Database::level_1,  &Database::level_2,  &Database::level_3,  &Database::level_4,
      &Database::level_5,  &Database::level_6,  &Database::level_7,  &Database::level_8,
      &Database::level_9,  &Database::level_10, &Database::level_11, &Database::level_12,
      &Database::level_13, &Database::level_14, &Database::level_15, &Database::level_16,
      &Database::level_17};
  return this->*kFields[static_cast<size_t>(std::clamp(k, 1, kBlocks) - 1)];
}

void Database::Awake() {
  const int index = GameManager::level_counter;
  std::u16string* block = nullptr;
  if (index < kLevelsPerBlock) {
    block = &level_1;
    rand = 0;
  } else {
    for (int k = 1; k < kBlocks; ++k) {
      if (index >= kLevelsPerBlock * k && index <= kLevelsPerBlock * k + kLevelsPerBlock - 1) {
        block = &Block(k + 1);
        rand = kLevelsPerBlock * k;
      }
    }
  }
  if (!block) {
    services().log.Write("level index " + std::to_string(index) + " has no block");
    ShowUnavailable();
    return;
  }
  issues = content::SplitIssues(*block);
  UnActiveLetter();
}

void Database::UnActiveLetter() {
  const int index = GameManager::level_counter;
  const int at = index - rand;
  if (at < 0 || static_cast<size_t>(at) >= issues.size()) {
    services().log.Write("level index " + std::to_string(index) + " has no issue in its block");
    ShowUnavailable();
    return;
  }
  // The same grammar the content tool checks: clue, then the answers trimmed, each once.
  const content::Issue issue = content::ParseIssue(issues[static_cast<size_t>(at)]);
  // An issue without a single answer (a blank issue, as an empty block or a trailing ':'
  // gives, or a clue alone) would be won the moment it opens and move the progress on.
  if (issue.answers.empty()) {
    services().log.Write("level index " + std::to_string(index) + " has no answers");
    ShowUnavailable();
    return;
  }
  const bool chalesh = _manager->name_sine == u"Chalesh";
  const bool pair_split = content::UsesPairSplit(index, chalesh);

  add_answer.clear();
  for (const std::u16string& answer : issue.answers) {
    // The fixed split has no cut for such an answer: without tiles its row could never
    // be found, so the level would never end. It is left out of the level.
    if (!pair_split && answer.size() > static_cast<size_t>(content::kLongestFixedAnswer)) {
      services().log.Write("answer too long for the fixed split, left out of level " +
                           std::to_string(index + 1) + ": " + text::ToUtf8(answer));
      continue;
    }
    add_answer.push_back(answer);
  }
  std::vector<std::u16string> answers(add_answer.begin(), add_answer.end());
  // Every answer left out: a level without rows would be won on every frame.
  if (answers.empty()) {
    services().log.Write("level index " + std::to_string(index) +
                         " has no answer the fixed split can cut");
    ShowUnavailable();
    return;
  }

  // Count pass, then fill pass: the record is complete before anything sees it.
  std::vector<std::vector<std::u16string>> cut(answers.size());
  count = 0;
  for (size_t j = 0; j < answers.size(); ++j) {
    cut[j] = content::Pieces(answers[j], index, chalesh);
    if (!pair_split) {
      count += static_cast<int>(cut[j].size());
      continue;
    }
    str.assign(answers[j].begin(), answers[j].end());
    for (size_t p = 0; p < cut[j].size(); ++p) {
      ++count;
      services().log.Write("a" + std::to_string(count));
    }
  }
  std::vector<std::u16string> horof(static_cast<size_t>(count));
  std::vector<int> count_answer(static_cast<size_t>(count));
  std::vector<int> count_search(static_cast<size_t>(count));
  rr = 0;
  for (size_t j = 0; j < cut.size(); ++j) {
    for (size_t p = 0; p < cut[j].size(); ++p) {
      horof[static_cast<size_t>(rr)] = cut[j][p];
      count_answer[static_cast<size_t>(rr)] = static_cast<int>(j);
      count_search[static_cast<size_t>(rr)] = static_cast<int>(p) + 1;
      ++rr;
    }
  }

  _manager->Issue = issue.clue;
  _manager->Answer = std::move(answers);
  _manager->Horof = std::move(horof);
  _manager->count_answer = std::move(count_answer);
  _manager->count_search = std::move(count_search);
  available_ = true;

  if (item.size() > 0 && item[0]) item[0]->SetActive(true);
  if (item.size() > 1 && item[1]) item[1]->SetActive(true);
}

void Database::ShowUnavailable() {
  available_ = false;
  if (panel_unavailable) panel_unavailable->SetActive(true);
}

void Database::DescribeFields(engine::FieldReport& report) const {
  for (size_t i = 0; i < item.size(); ++i)
    report.Object("item[" + std::to_string(i) + "]", item[i]);
  report.Object("panel_unavailable", panel_unavailable);
}

}  // namespace velkora
