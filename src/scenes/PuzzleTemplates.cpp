#include "scenes/PuzzleTemplates.h"

#include <algorithm>
#include <array>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/CircleCollider.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RigidBody.h"
#include "puzzle/ImgAnswer.h"
#include "puzzle/InstantiationLetter.h"
#include "puzzle/ItemWord.h"
#include "scenes/CentreOnParent.h"
#include "scenes/Palette.h"
#include "scenes/RowCells.h"
#include "scenes/UiBuilder.h"

namespace velkora::scenes {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;

namespace {

// Sized so that a board of thirty tiles settles well inside its container.
constexpr std::array<float, 5> kTileSizes = {88, 90, 92, 96, 100};  // 88 and up: touch targets
constexpr std::array<float, 5> kTileFonts = {34, 29, 23, 23,
                                             20};  // the widest pieces (شش, شمش) fit

// The word hint's mark: the tile breathes until the scene ends. Only alpha moves,
// so the selected and flying scales stay the tile's own.
engine::AnimationClip HintPulse() {
  engine::AnimationClip c;
  c.name = "hint";
  c.duration = 0.9f;
  c.loop = true;
  c.tweens = {
      {engine::TweenProperty::Alpha, 0, 0.45f, {1, 1}, {0.55f, 0.55f}, engine::Ease::InOutQuad},
      {engine::TweenProperty::Alpha, 0.45f, 0.9f, {0.55f, 0.55f}, {1, 1}, engine::Ease::InOutQuad}};
  return c;
}

GameObject& LabelObject(Scene& s, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                        float font_size, engine::Color color, engine::Font font) {
  GameObject& o = s.CreateObject(name, parent);
  o.transform().set_local_position(pos);
  o.transform().set_size(size);
  auto& l = o.AddComponent<engine::Label>();
  l.set_size(font_size);
  l.set_color(color);
  l.set_font(font);
  return o;
}

}  // namespace

float PuzzleTemplates::TileSize(int length) {
  return kTileSizes[static_cast<size_t>(std::clamp(length, 1, 5) - 1)];
}

engine::Template PuzzleTemplates::MakeTile(float size, std::string sprite,
                                           std::string sprite_selected, float font_size) {
  return [=](Scene& s, GameObject* parent) -> GameObject& {
    GameObject& tile = s.CreateObject("tile", parent);
    tile.transform().set_size({size, size});
    tile.AddComponent<engine::Image>().set_sprite(sprite);
    LabelObject(s, "piece", &tile, {0, 2}, {size, size}, font_size, palette::kTealDeep,
                engine::Font::Bold);
    GameObject& number = LabelObject(s, "number", &tile, {0, size * 0.34f}, {size * 0.5f, 24}, 18,
                                     palette::kTealDeep, engine::Font::LatinBold);
    number.GetComponent<engine::Label>()->set_enabled(false);

    auto& body = tile.AddComponent<engine::RigidBody>();
    body.mass = 3;               // the shuffle's push of 1000 to 1099 lifts a tile about 1.5 units
    body.fixed_rotation = true;  // pieces stay upright and readable
    body.linear_damping = 0.2f;
    // Every seventh tile starts on the same spawn point, and two circles with the very
    // same centre have no direction to part in: a small sideways push, different for
    // each tile, lets them fall apart.
    const int k = parent ? static_cast<int>(parent->children().size()) : 0;
    body.AddForce({static_cast<float>((k % 2 ? 1 : -1) * (20 + 10 * (k % 5))), 0});
    auto& collider = tile.AddComponent<engine::CircleCollider>();
    collider.radius = size / 2 - 2;  // the visible disc
    collider.friction = 0.2f;
    collider.bounciness = 0.15f;

    auto& anim = tile.AddComponent<engine::Animator>();
    anim.AddState(HintPulse());
    anim.set_enabled(false);

    auto& tap = tile.AddComponent<engine::AudioSource>();
    tap.clip = engine::AudioClip{"tap"};

    auto& word = tile.AddComponent<ItemWord>();
    word.audio_source = &tap;
    word.s_1 = sprite_selected;
    word.s_2 = sprite;
    word.prifab = BonusCopy();
    word.speed = 0.2f;
    word.text_selected = palette::kTealInk;  // cream is too faint on turquoise
    word.text_unselected = palette::kTealDeep;
    tile.AddComponent<engine::Button>().set_on_click([&word] { word.ScaleItem(); });
    return tile;
  };
}

engine::Template PuzzleTemplates::Tile(int length) {
  const int n = std::clamp(length, 1, 5);
  const std::string sprite = "tile" + std::to_string(n);
  return MakeTile(TileSize(n), sprite, sprite + "_sel", kTileFonts[static_cast<size_t>(n - 1)]);
}

engine::Template PuzzleTemplates::AlternativeTile(int r) {
  const std::string sprite = "tile2_alt" + std::to_string(std::clamp(r, 0, 3));
  return MakeTile(TileSize(2), sprite, sprite + "_sel", kTileFonts[1]);
}

engine::Template PuzzleTemplates::BonusCopy() {
  return [](Scene& s, GameObject* parent) -> GameObject& {
    return LabelObject(s, "bonus_copy", parent, {0, 0}, {80, 60}, 32, palette::kSaffron,
                       engine::Font::Bold);
  };
}

engine::Template PuzzleTemplates::Cell() {
  return [](Scene& s, GameObject* parent) -> GameObject& {
    GameObject& cell = s.CreateObject("cell", parent);
    cell.transform().set_size({40, 40});
    cell.AddComponent<engine::Image>().set_sprite("cell");
    GameObject& letter = LabelObject(s, "letter", &cell, {0, 2}, {40, 40}, 26, palette::kTealDeep,
                                     engine::Font::Bold);
    letter.GetComponent<engine::Label>()->set_enabled(false);
    return cell;
  };
}

engine::Template PuzzleTemplates::Plate() {
  return [](Scene& s, GameObject* parent) -> GameObject& {
    GameObject& plate = s.CreateObject("plate", parent);
    plate.transform().set_size({40, ImgAnswer::kHeight});
    plate.AddComponent<engine::Image>().set_sprite("plate_answer");
    GameObject& word =
        LabelObject(s, "word", &plate, {0, 2}, {40, 45}, 26, palette::kTealInk,
                    engine::Font::Bold);
    auto& span = word.AddComponent<CentreOnParent>();
    span.take_size = true;
    span.offset = {0, 2};
    plate.AddComponent<CentreOnParent>();
    // The row plays "img_answer" itself once the plate is made.
    auto& anim = plate.AddComponent<engine::Animator>();
    anim.AddState(UiBuilder::Pop("img_answer"));
    anim.set_default_state("");
    plate.AddComponent<ImgAnswer>();
    return plate;
  };
}

engine::Template PuzzleTemplates::Row() {
  return [](Scene& s, GameObject* parent) -> GameObject& {
    GameObject& row = s.CreateObject("row", parent);
    // The reference point is the row's right edge: the layout's x values expect it.
    row.transform().set_pivot({1, 0.5f});
    row.transform().set_size({40, 40});
    row.AddComponent<engine::Image>().set_sprite("row");
    auto& letters = row.AddComponent<InstantiationLetter>();
    letters.prifab1 = Cell();
    letters.prifab2 = Plate();
    row.AddComponent<RowCells>();
    return row;
  };
}

engine::Template PuzzleTemplates::BonusEntry() {
  return [](Scene& s, GameObject* parent) -> GameObject& {
    return LabelObject(s, "bonus_word", parent, {0, 0}, {250, 70}, 28, palette::kInk,
                       engine::Font::Regular);
  };
}

}  // namespace velkora::scenes
