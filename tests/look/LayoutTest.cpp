// The layout of every screen on the 720 x 1280 canvas: nothing leaves it, touch targets
// are large enough and reachable, buttons side by side do not overlap, Persian text is
// shaped and numbers use Western digits; the answer grid takes six lines and the board
// thirty tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/CircleCollider.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "look/Screens.h"
#include "puzzle/InstantiateWord.h"

namespace velkora::test {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

constexpr float kTouch = 88;

// Walks up to the root and puts each parent's name in front, giving a path such as
// "Canvas/Panel/button". Names alone may repeat in a scene, so fault lines use the whole path.
std::string PathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// An object faded almost to nothing counts as hidden, even though it is still active, so panels
// waiting at zero alpha raise no faults.
bool Shown(const GameObject& o) {
  return o.activeInHierarchy() && o.world_alpha() > 0.01f;
}

// The viewport of the scroll view that clips `o`, if any.
const GameObject* Viewport(const GameObject& o) {
  // The search starts at the parent, so a scroll view is not its own viewport, and the nearest
  // enclosing one wins.
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->GetComponent<engine::ScrollView>()) return p;
  return nullptr;
}

// Tells objects with something to see from bare containers. An image needs an enabled component
// and a rectangle with area; a label needs an enabled component and some text. Containers may
// therefore reach past the canvas without a fault.
bool Drawn(const GameObject& o) {
  const Rect r = o.transform().world_rect();
  if (auto* img = o.GetComponent<engine::Image>(); img && img->enabled() && r.w > 0 && r.h > 0)
    return true;
  auto* label = o.GetComponent<engine::Label>();
  return label && label->enabled() && !label->text().empty();
}

// Returns the shared area in square units, not a depth. Two 100 x 100 squares shifted sideways by
// 90 share 10 x 100 = 1000; squares that only touch at an edge give exactly 0.
float Overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Half a unit of slack by default absorbs rounding in world rectangles, so an object flush with
// the edge still counts as inside.
bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.w <= outer.x + outer.w + slack &&
         inner.y + inner.h <= outer.y + outer.h + slack;
}

// World coordinates have their origin at the middle of the canvas and a rectangle's x and y are
// its lowest corner, so this spans -360 to 360 across and -640 to 640 up.
const Rect kCanvas{-engine::kCanvasWidth / 2, -engine::kCanvasHeight / 2, engine::kCanvasWidth,
                   engine::kCanvasHeight};

// Letters that the shaper turns into presentation forms; left as they are, they
// would be drawn unjoined and left to right.
bool UnshapedLetter(char16_t c) {
  // The second range takes in the Persian additions such as U+067E and U+06CC. Presentation forms
  // start at U+FB50, outside both ranges, so shaped text passes, and so do the digits between
  // them.
  return (c >= 0x0621 && c <= 0x064A) || (c >= 0x0671 && c <= 0x06D3);
}
bool EasternDigit(char16_t c) {
  // Two blocks are needed: U+0660 to U+0669 are the Arabic digits and U+06F0 to U+06F9 the Persian
  // ones.
  return (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}
bool Invisible(char16_t c) {
  // The zero-width non-joiner, the zero-width joiner and the byte order mark.
  return c == 0x200C || c == 0x200D || c == 0xFEFF;
}

// A board tile as a disc in world units, the shape that the overlap checks compare in place of its
// square rectangle.
struct Tile {
  Vec2 centre;
  float radius;
};
// Empty unless the object has both a circle collider and an ItemWord, so other round objects are
// still compared as rectangles.
std::optional<Tile> TileOf(const GameObject& o) {
  auto* c = o.GetComponent<engine::CircleCollider>();
  if (!c || !o.GetComponent<ItemWord>()) return std::nullopt;
  // The collider's radius is in local units; multiplying by the world scale makes a selected,
  // enlarged tile count at its grown size.
  return Tile{o.transform().world_position(), c->radius * std::abs(o.transform().world_scale().x)};
}

// Whether `hit` belongs to a dialog whose veil blocks taps at `c`: what lies under an
// open dialog is meant to be out of reach.
bool InAModalOver(const engine::Button& hit, Vec2 c) {
  // Climbs from the hit button to its root and looks at the direct children of every ancestor on
  // the way. A veil is usually a sibling of the dialog's content rather than a parent of the
  // button, so checking ancestors alone would miss it. It must be active and contain the tapped
  // point.
  for (const GameObject* a = &hit.gameObject(); a; a = a->parent())
    for (const GameObject* child : a->children()) {
      auto* img = child->GetComponent<engine::Image>();
      if (img && img->blocks_taps() && child->activeInHierarchy() &&
          child->transform().world_rect().Contains(c))
        return true;
    }
  return false;
}

/// Everything wrong with what the scene shows now, one line per fault.
std::vector<std::string> Audit(LookWorld& w) {
  // Faults are collected rather than asserted one by one, so a failing screen reports them all at
  // once. The first pass looks at objects singly, the second at pairs with a common parent.
  std::vector<std::string> faults;
  auto fault = [&](const GameObject& o, const std::string& what) {
    faults.push_back(PathOf(o) + ": " + what);
  };
  for (const auto& owned : w.scene().objects()) {
    const GameObject& o = *owned;
    if (!Shown(o)) continue;
    const Rect r = o.transform().world_rect();
    const GameObject* viewport = Viewport(o);
    // Content of a scroll view may lie beyond the canvas, since scrolling brings it in.
    if (Drawn(o) && !viewport && !Inside(r, kCanvas)) fault(o, "leaves the canvas");

    // A button collapsed to no area cannot be tapped and is left out.
    if (auto* b = o.GetComponent<engine::Button>(); b && b->enabled() && r.w * r.h > 0) {
      auto* tile = o.GetComponent<ItemWord>();
      // Tiles with del set are exempt from the size rule; other tiles must be as large as ordinary
      // buttons.
      if ((!tile || !tile->del) && (r.w < kTouch - 0.5f || r.h < kTouch - 0.5f)) {
        std::ostringstream size;
        size << "a touch target of " << r.w << " x " << r.h;
        fault(o, size.str());
      }
      const Vec2 c = LookWorld::Centre(o);
      // A button whose centre is scrolled out of its viewport is not expected to receive a tap
      // there, so the reach check skips it.
      const bool clipped = viewport && !viewport->transform().world_rect().Contains(c);
      // The hit test is asked at the button's own centre. Another button answering there is a
      // fault, unless it belongs to an open dialog that covers this point.
      if (b->interactable() && !clipped)
        if (engine::Button* hit = w.engine.HitTest(c); hit && hit != b && !InAModalOver(*hit, c))
          fault(o, "is covered by " + PathOf(hit->gameObject()));
    }

    if (auto* label = o.GetComponent<engine::Label>(); label && label->enabled()) {
      // The character tests work on UTF-16 units, while labels store UTF-8.
      const std::u16string t = text::ToUtf16(label->text());
      if (std::any_of(t.begin(), t.end(), EasternDigit)) fault(o, "shows Eastern digits");
      if (std::any_of(t.begin(), t.end(), Invisible)) fault(o, "keeps a joiner or BOM");
      // Cells show single letters as they are; everything longer must be shaped.
      if (t.size() > 1 && std::any_of(t.begin(), t.end(), UnshapedLetter))
        fault(o, "shows unshaped Persian: " + label->text());
    }
  }

  // Buttons that share a parent must not cover each other; tiles are discs.
  std::vector<std::vector<const GameObject*>> groups;
  // Root objects have no parent to list them, so they form a group of their own.
  std::vector<const GameObject*> roots;
  for (GameObject* r : w.scene().Roots()) roots.push_back(r);
  groups.push_back(roots);
  for (const auto& owned : w.scene().objects())
    groups.emplace_back(owned->children().begin(), owned->children().end());
  for (const auto& group : groups) {
    std::vector<const GameObject*> buttons;
    for (const GameObject* o : group)
      if (Shown(*o) && o->GetComponent<engine::Button>() && o->transform().world_rect().w > 0)
        buttons.push_back(o);
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const GameObject &a = *buttons[i], &b = *buttons[j];
        auto ta = TileOf(a), tb = TileOf(b);
        // Two tiles give a depth in units: radii of 50 and 50 with centres 97 apart give 3, within
        // the limit of 4. Any other pair, a tile beside a plain button included, gives a shared
        // area in square units, with a limit of 1.
        const float depth = ta && tb
                                ? ta->radius + tb->radius - engine::Distance(ta->centre, tb->centre)
                                : Overlap(a.transform().world_rect(), b.transform().world_rect());
        // Piled tiles press into each other a little, as soft bodies would.
        if (depth > (ta && tb ? 4.0f : 1.0f)) {
          std::ostringstream what;
          what << "overlaps " << b.name() << " by " << depth;
          fault(a, what.str());
        }
      }
  }
  return faults;
}

// The line break comes before each entry, so the list starts beneath the message it is appended
// to.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (auto& l : lines) out += "\n  " + l;
  return out;
}

class EveryScreen : public testing::TestWithParam<Screen> {};

TEST_P(EveryScreen, StaysOnTheCanvasWithLargeReachableTargetsAndShapedText) {
  LookWorld w;
  GetParam().reach(w);
  const std::vector<std::string> faults = Audit(w);
  EXPECT_TRUE(faults.empty()) << GetParam().name << ":" << Join(faults);
  // Nothing has emptied the log before this, so it also covers lines written while the screen was
  // being loaded and reached.
  for (const auto& l : w.TakeLog()) EXPECT_EQ(l.find("no state"), std::string::npos) << l;
}

INSTANTIATE_TEST_SUITE_P(Look, EveryScreen, testing::ValuesIn(AllScreens()),
                         [](const testing::TestParamInfo<Screen>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // hold only letters, digits and underscores.
                           return info.param.name;
                         });

// Six distinct answers of `length` letters each, Persian letters in turn.
std::vector<std::string> Answers(size_t count, size_t length) {
  // There are 32 letters and the start moves on by 7 per answer. As 7 and 32 share no factor, up
  // to 32 answers start with different letters: answer 1 starts at index 7, answer 5 at 35 % 32 =
  // 3.
  const std::u16string letters = u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی";
  std::vector<std::string> out;
  for (size_t k = 0; k < count; ++k) {
    std::u16string a;
    for (size_t i = 0; i < length; ++i) a += letters[(k * 7 + i) % letters.size()];
    out.push_back(text::ToUtf8(a));
  }
  return out;
}

// Writes level text in the form the content uses: the clue first, then the answers, separated by
// commas.
std::string Level(const std::vector<std::string>& answers) {
  std::string level = "آزمون";
  for (auto& a : answers) level += ", " + a;
  return level;
}

TEST(AnswerGrid, HoldsSixLinesBetweenTheClueAndTheTypedText) {
  // Six lines of one long answer, then six lines of two.
  for (auto [count, length] : {std::pair<size_t, size_t>{6, 12}, {12, 6}}) {
    LookWorld w;
    w.SetLevels(false, {{0, Level(Answers(count, length))}});
    w.Load("Game", 0);
    w.Press("WinLevel.CloseHelp", "0");
    w.Wait(4);
    w.Tiles()[0]->ScaleItem();  // the typed plate shows
    w.Wait(0.5);

    const Rect clue = w.Find("txt_issue").transform().world_rect();
    const Rect typed = w.Find("img_answer").transform().world_rect();
    const Rect board = w.Find("Board").transform().world_rect();
    const std::vector<GameObject*>& rows = w.Get<InstantiateWord>().gm;
    // There is one row object per answer, not per line, so the second case has twelve rows on six
    // lines.
    ASSERT_EQ(rows.size(), count);
    std::vector<float> lines;
    for (size_t i = 0; i < rows.size(); ++i) {
      const Rect r = rows[i]->transform().world_rect();
      SCOPED_TRACE(testing::Message() << count << " answers, row " << i);
      EXPECT_TRUE(Inside(r, kCanvas));
      EXPECT_LE(r.w, InstantiateWord::kStripWidth);
      // World y grows upward: the row's top edge must stay below the clue's bottom edge.
      EXPECT_LT(r.y + r.h, clue.y) << "under the clue";
      EXPECT_GT(r.y, typed.y + typed.h) << "above the typed text";
      EXPECT_GT(r.y, board.y + board.h);
      for (size_t j = 0; j < i; ++j) EXPECT_EQ(Overlap(r, rows[j]->transform().world_rect()), 0);
      // Answers sharing a line have exactly the same y, so counting distinct values counts lines.
      if (std::find(lines.begin(), lines.end(), r.y) == lines.end()) lines.push_back(r.y);
    }
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_TRUE(Audit(w).empty()) << Join(Audit(w));
  }
}

// The inner edges of the board's walls.
Rect Container(GameObject& board) {
  // The bounds start very far out and each wall can only pull them inward.
  float left = -1e9f, right = 1e9f, bottom = -1e9f, top = 1e9f;
  const Vec2 c = board.transform().world_position();
  for (GameObject* child : board.children()) {
    auto* wall = child->GetComponent<engine::BoxCollider>();
    if (!wall) continue;
    const Vec2 p = child->transform().world_position(), half = wall->size * 0.5f;
    // A collider taller than wide is a side wall, otherwise a floor or ceiling; its side of the
    // board's centre decides which. A side wall at x = -340 that is 20 wide gives a left edge of
    // -330.
    if (wall->size.y > wall->size.x) {
      if (p.x < c.x)
        left = std::max(left, p.x + half.x);
      else
        right = std::min(right, p.x - half.x);
    } else {
      if (p.y < c.y)
        bottom = std::max(bottom, p.y + half.y);
      else
        top = std::min(top, p.y - half.y);
    }
  }
  return {left, bottom, right - left, top - bottom};
}

TEST(Board, HoldsThirtyTilesInsideItsWallsWithoutPilingThemUp) {
  struct Case {
    const char* what;
    bool chalesh;
    int index;
    std::vector<std::string> answers;
  };
  // Eleven letters cut into 2, 4 and 5 (the largest tiles); twelve cut into pairs.
  for (const Case& c :
       {Case{"large tiles", false, 120, Answers(10, 11)}, Case{"pairs", true, 0, Answers(5, 12)}}) {
    LookWorld w;
    w.SetLevels(c.chalesh, {{c.index, Level(c.answers)}});
    w.headless.prefs().SetInt("level", 300);
    w.Load(c.chalesh ? "Chalesh" : "Game", c.index);
    GameObject& board = w.Find("Board");
    const Rect inside = Container(board);
    // The press at the end of the first pass shuffles the board, and the second pass waits again
    // before measuring the result.
    for (const char* moment : {"settled", "shuffled"}) {
      w.Wait(6);
      std::vector<ItemWord*> tiles = w.Tiles();
      ASSERT_EQ(tiles.size(), 30u) << c.what;
      for (size_t i = 0; i < tiles.size(); ++i) {
        const Tile t = *TileOf(tiles[i]->gameObject());
        SCOPED_TRACE(testing::Message() << c.what << ", " << moment << ", tile " << i);
        EXPECT_TRUE(tiles[i]->gameObject().activeSelf());
        EXPECT_GE(t.centre.x - t.radius, inside.x - 2);
        EXPECT_LE(t.centre.x + t.radius, inside.x + inside.w + 2);
        EXPECT_GE(t.centre.y - t.radius, inside.y - 2);
        EXPECT_LE(t.centre.y + t.radius, inside.y + inside.h + 2);
        for (size_t j = 0; j < i; ++j) {
          const Tile u = *TileOf(tiles[j]->gameObject());
          // The same 4 units of give that Audit allows between tiles.
          EXPECT_GE(engine::Distance(t.centre, u.centre), t.radius + u.radius - 4) << "tile " << j;
        }
      }
      w.Press("GameManager.ChangPlace");
    }
  }
}

TEST(Board, ASelectedTileGrowsToTheTapsScale) {
  LookWorld w;
  w.Load("Game", 0);
  w.Press("WinLevel.CloseHelp", "0");
  w.Wait(2);
  ItemWord& tile = *w.Tiles()[2];  // a piece, not a whole answer
  // Stops the test if the shipped first level no longer puts this piece at index 2.
  ASSERT_EQ(tile.answer, u"ان");
  const Rect before = tile.gameObject().transform().world_rect();
  tile.ScaleItem();
  w.Wait(0.5);  // the neighbours make room
  const Rect after = tile.gameObject().transform().world_rect();
  EXPECT_FLOAT_EQ(after.w / before.w, ItemWord::kSelectedScale);
  EXPECT_EQ(tile.gameObject().GetComponent<engine::Image>()->sprite(), tile.s_1);
  // Also proves that the neighbours moved aside, since the grown tile would otherwise overlap them
  // by more than the limit.
  EXPECT_TRUE(Audit(w).empty()) << Join(Audit(w));
}

}  // namespace
}  // namespace velkora::test
