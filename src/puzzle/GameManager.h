#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "platform/Obscured.h"

namespace velkora::engine {
class Animator;
class Button;
class GameObject;
class Image;
class Label;
}  // namespace velkora::engine

namespace velkora {

class AudioManager;
class CreatePlassAnswer;
class InstantiateItem;
class InstantiateWord;
class MoviTapsell;
class ShopCoin;
class Wallet;

/// The controller of a puzzle scene ("Game" or "Chalesh"): holds the level record,
/// compares the typed text with the answers and bonus words every frame, sends the
/// tiles of a found word into its row, records progress and owns the board's buttons.
class GameManager : public engine::Component {
 public:
  /// The typed text: the pieces of the selected tiles in the order they were selected.
  static std::u16string level_answer;
  /// Rows found since the scene started (each adds 1 half a second after it is found).
  static int win;
  /// Zero-based index of the level or challenge to play; set before the scene loads.
  static int level_counter;
  /// The coin balance held in memory; changed only through the scene's Wallet.
  static platform::Obscured<int> coin;

  static constexpr int kLetterHintCost = 75;
  static constexpr int kWordHintCost = 150;
  /// Cells of a row in the note of the last letter bought (keys::kPaidLetter).
  static constexpr int kPaidLetterRow = 1000;

  MoviTapsell* _movi = nullptr;
  std::u16string name_sine;  ///< "Game" or "Chalesh"
  InstantiateWord* _word = nullptr;
  InstantiateItem* _item = nullptr;
  CreatePlassAnswer* _plass = nullptr;
  AudioManager* _audio = nullptr;
  ShopCoin* _shop = nullptr;
  Wallet* _wallet = nullptr;
  engine::AudioClip audio_answer;
  engine::AudioClip audio_answer_plass;
  engine::AudioClip audio_error;
  engine::AudioClip audio_win;
  engine::Button* btn_change = nullptr;
  std::vector<std::u16string> save_answerplass;
  std::vector<std::u16string> save_letter;
  std::vector<std::u16string> save_word;
  std::u16string Issue;
  std::vector<int> count_answer;
  std::vector<int> count_search;
  std::vector<std::u16string> Horof;
  std::vector<std::u16string> Answer;
  std::vector<std::u16string> Answer_Plass;
  engine::Label* txt_answer = nullptr;
  engine::Label* txt_issue = nullptr;
  engine::Label* txt_level = nullptr;
  engine::Image* img_answer = nullptr;
  engine::Animator* anim_panel_plass = nullptr;
  engine::GameObject* panel_plass = nullptr;
  engine::GameObject* anim_plass = nullptr;
  int count = 0;  ///< length of the longest answer: the longest text that may be typed
  int level = 0;  ///< saved progress: the first level not yet solved
  /// Whether a text is a bonus word of the content, in either scene (set by the scene).
  std::function<bool(const std::u16string&)> is_bonus_word;

  std::string_view TypeName() const override { return "GameManager"; }
  void Start() override;
  void Update() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;
  void Report(nlohmann::json& dump) const override;

  /// Letter hint: reveals the first hidden letter of a random row for 75 coins.
  void SearchLetter();
  /// Word hint: marks the tiles of the first row not yet found, with their order, for 150 coins.
  void SearchWord();
  /// Asks for a rewarded video that pays 25 coins.
  void MoviTap();
  /// Opens the bonus-word panel, or plays its closing animation when it is open.
  void AnswerPlass();
  /// Shuffle: kicks every tile upward; ignored for 2 s afterwards.
  void ChangPlace();
  /// Clears the typed text and sends the selected tiles back.
  void RemoveWord();
  /// Restarts the numbered level; letters bought with hints stay.
  void Refresh();
  void RefreshChalesh();
  /// Writes a progress list to its file in the data folder.
  void SaveToList(const std::vector<std::u16string>& list, std::string_view file_name);

  /// Progress lists are kept only while the saved progress level is played in "Game".
  bool ProgressCondition() const;

 private:
  void LoadLevel();
  void ImageAnswer();
  void CheckAnswer();
  void CheckAnswerPlass();
  void PlayAudio();
  void PlaySound(const engine::AudioClip& clip);
  void LoadToList(std::vector<std::u16string>& list, std::string_view file_name,
                  const std::function<bool(const std::u16string&)>& fits);
  /// The level a list file is tagged with: the saved progress level, or none for the
  /// bonus-word list of the whole game.
  int ListLevel(std::string_view file_name) const;
  /// Letter cells of row `row`: its answer's characters without the spaces.
  size_t Cells(size_t row) const;
  void RestorePaidLetter();
  engine::Task ShowLetter();
  engine::Task ActiveCheck();
  void SetMainOnEveryTile();
  bool AnyHiddenLetter() const;

  std::u16string shaped_for_;  // the typed text that txt_answer was last shaped from
};

}  // namespace velkora
