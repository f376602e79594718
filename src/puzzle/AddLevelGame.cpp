/*
 * Splits the block at colons into issues and each issue at commas, then measures the trimmed
 * answers.
 */
#include "puzzle/AddLevelGame.h"

#include "engine/Services.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace velkora {

void AddLevelGame::Awake() {
  issues = text::Split(word, u':');
  for (const auto& issue : issues) {
    std::vector<std::u16string> elements = text::Split(issue, u',');
    // Element 0 is the clue, so answers begin at 1; ten characters pass, eleven are logged.
    for (size_t e = 1; e < elements.size(); ++e) {
      std::u16string answer = text::Trim(elements[e]);
      if (answer.size() > kLongAnswer) services().log.Write(text::ToUtf8(answer));
    }
  }
}

}  // namespace velkora
