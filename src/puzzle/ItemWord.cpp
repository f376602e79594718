/*
 * Turns taps into typed text and carries out what the controller asks of the tile. ScaleItem
 * changes the shared GameManager::level_answer and the look at once, while the request flags wait
 * for Update. Update clears a flag as it takes it up, except del, which stays set until the flight
 * ends. Hiding the tile ends that frame's Update, so requests further down stay pending. taps_
 * tells a delayed deselection whether a tap came in between.
 */
#include "puzzle/ItemWord.h"

#include "content/Keys.h"
#include "engine/AudioSource.h"
#include "engine/CircleCollider.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RigidBody.h"
#include "engine/Services.h"
#include "platform/Random.h"
#include "platform/SecurePrefs.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"
#include "puzzle/Flight.h"
#include "puzzle/GameManager.h"

namespace velkora {

namespace {
engine::Label* ChildLabel(const engine::GameObject& o, size_t i) {
  engine::GameObject* child = o.child(i);
  return child ? child->GetComponent<engine::Label>() : nullptr;
}
}  // namespace

void ItemWord::Start() {
  if (auto* piece = ChildLabel(gameObject(), 0))
    piece->set_text(services().shaper.Shape(text::ToUtf8(answer)));
  if (auto* number = ChildLabel(gameObject(), 1)) number->set_text(std::to_string(count_search));
}

void ItemWord::SetLook(float scale, const std::string& sprite) {
  transform().set_uniform_scale(scale);
  if (auto* img = gameObject().GetComponent<engine::Image>()) img->set_sprite(sprite);
  // The text colour is chosen by comparing the sprite with s_1, so any other sprite gets the
  // unselected colour.
  if (auto* piece = ChildLabel(gameObject(), 0))
    piece->set_color(sprite == s_1 ? text_selected : text_unselected);
}

void ItemWord::PlayAudio() {
  audio = services().prefs.Get(keys::kAudio);
  if (audio && audio_source) audio_source->Play();
}

void ItemWord::ScaleItem() {
  PlayAudio();
  // A tap after a clear wins over the deselection still waiting: otherwise that wait
  // would deselect a tile whose piece this tap has typed.
  ++taps_;
  std::u16string& typed = GameManager::level_answer;
  // With "abcab" typed, deselecting a tile that holds "ab" cuts at index 3 and leaves "abc". An
  // empty piece is skipped because rfind would report a match for it at the end.
  if (active) {
    SetLook(1, s_2);
    // The typed text may have been cleared meanwhile; then it stays as it is.
    if (size_t at = typed.rfind(answer); at != std::u16string::npos && !answer.empty())
      typed.erase(at, answer.size());
    active = false;
  } else {
    SetLook(kSelectedScale, s_1);
    typed += answer;
    active = true;
  }
}

void ItemWord::Update() {
  if (del) {
    // Flight::Step moves the tile from here on, so gravity is switched off and the collider
    // becomes a trigger; otherwise the tile would fall and bump into others on its way.
    auto* body = gameObject().GetComponent<engine::RigidBody>();
    if (body) body->gravity_scale = 0;
    if (auto* collider = gameObject().GetComponent<engine::CircleCollider>())
      collider->is_trigger = true;
    bool arrived = target && Flight::Step(transform(), *target, speed);
    transform().set_uniform_scale(kFlyingScale);
    if (arrived || !target) {
      del = false;
      gameObject().SetActive(false);
      return;
    }
  }
  if (main) {
    main = false;
    StartCoroutine(UnScaleItem());
  }
  if (remov) {
    remov = false;
    gameObject().SetActive(false);
    return;
  }
  if (addforce) {
    addforce = false;
    AddForceItem();
  }
  if (plass) {
    plass = false;
    if (prifab) {
      gm = &scene().Instantiate(prifab, &gameObject());
      if (auto* label = gm->GetComponent<engine::Label>())
        label->set_text(services().shaper.Shape(text::ToUtf8(answer)));
      plassTarget = true;
    }
  }
  // This runs in the same frame that creates the copy, then once a frame until it arrives. Without
  // a target the copy is hidden straight away.
  if (plassTarget && gm) {
    if (!target || Flight::Step(gm->transform(), *target, speed)) {
      plassTarget = false;
      gm->SetActive(false);
      Flight::Bump(target, "");
    }
  }
}

void ItemWord::AddForceItem() {
  const int m = services().random.Range(1000, 1100);
  if (auto* body = gameObject().GetComponent<engine::RigidBody>())
    body->AddForce(transform().up() * static_cast<float>(m));
}

engine::Task ItemWord::UnScaleItem() {
  const unsigned taps = taps_;
  co_await engine::Seconds(0.3);
  // If the wait began at 4 taps and the count is now 5, the player has used the tile since, and
  // its new state stands. The typed text is not touched here, unlike in a deselection by tap.
  if (taps != taps_) co_return;
  SetLook(1, s_2);
  active = false;
}

void ItemWord::DescribeFields(engine::FieldReport& report) const {
  report.Object("gm", gm);
}

void ItemWord::RegisterOperations(engine::Operations& ops) {
  ops.Add("ScaleItem", [this] { ScaleItem(); });
}

}  // namespace velkora
