#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace velkora {

/// One answer row: its letter cells, the reveal of the whole word and the plate that
/// replaces the cells half a second later.
class InstantiationLetter : public engine::Component {
 public:
  static constexpr char16_t kZwnj = u'\u200C';

  engine::Template prifab1;  ///< a cell; child 0 is its letter label, disabled while hidden
  engine::Template prifab2;  ///< the found-answer plate (an animator and an ImgAnswer)
  std::u16string answer;     ///< set right after the row is created; may hold spaces
  bool win = false;          ///< the answer has been found
  /// One slot per character of `answer`; slot k holds the cell of character k of `ans`.
  std::vector<engine::GameObject*> gm;
  std::u16string ans;  ///< `answer` without its spaces

  std::string_view TypeName() const override { return "InstantiationLetter"; }
  void Start() override;
  void RegisterOperations(engine::Operations& ops) override;

  /// Marks the row found and shows its letters; 0.5 s later the plate replaces the cells
  /// and GameManager::win rises by one. A row already found ignores it.
  void ShowAnswer();

  /// True when the letter of cell k shows.
  bool Revealed(size_t k) const;
  /// Shows the letter of cell k (a letter hint or its restore); false if there is no such cell.
  bool Reveal(size_t k);
  /// The plate, once shown.
  engine::GameObject* plate() const { return plate_; }

 private:
  void CreateItem();
  engine::Task UnActiveLetter();

  engine::GameObject* plate_ = nullptr;
};

}  // namespace velkora
