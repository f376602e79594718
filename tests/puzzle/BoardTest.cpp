// The tile board: spawn points, templates, taps and the tile's request flags.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/CircleCollider.h"
#include "engine/GameObject.h"
#include "engine/RigidBody.h"
#include "puzzle/PuzzleWorld.h"

namespace velkora::test {
namespace {

// Report fills a fresh JSON object, so each call sees the board as it is at that moment.
nlohmann::json Tiles(PuzzleWorld& w) {
  nlohmann::json d;
  w.board().Report(d);
  return d["tiles"];
}

std::vector<nlohmann::json> Templates(PuzzleWorld& w) {
  std::vector<nlohmann::json> out;
  for (auto& t : Tiles(w)) out.push_back(t["template"]);
  return out;
}

TEST(TileBoard, DropsTilesFromTheSevenSpawnPointsInTurn) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcdefghijklmnopq");
  w.Load("Game", 300);
  auto& board = w.board();
  // Seventeen letters in pairs make eight full tiles and a ninth that holds only "q".
  ASSERT_EQ(board.gm.size(), 9u);
  std::vector<int> spawns;
  for (auto& t : Tiles(w)) spawns.push_back(t["spawn"]);
  // The spawn index is the tile index modulo seven, so tiles 7 and 8 start again at points 0 and
  // 1.
  EXPECT_EQ(spawns, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0, 1}));
  // No physics step has run yet: every tile still stands on its spawn point.
  for (size_t i = 0; i < board.gm.size(); ++i)
    EXPECT_EQ(board.gm[i]->transform().local_position(), board.pos[i % 7]->local_position());
  EXPECT_EQ(w.tile(8).answer, u"q");
}

TEST(TileBoard, PicksTheTemplateByPieceLengthAndKeepsThePreviousOneForLongerPieces) {
  PuzzleWorld w;
  w.SetLevel(50, "clue, abc, abcdefghijk");
  w.Load("Game", 50);
  EXPECT_EQ(Templates(w), (std::vector<nlohmann::json>{0, 1, 1, 3, 4}));

  w.SetLevel(10, "clue, abc, xyz");
  w.Build("Game", 10);
  // The pieces are set by hand before the frame below, which gives exact control over their
  // lengths. The parallel count lists must have one entry for each piece.
  w.manager().Horof = {u"abcdefg", u"ab", u"abcdefgh", u"abc"};
  w.manager().count_answer = {0, 0, 0, 1};
  w.manager().count_search = {1, 2, 3, 1};
  w.Frames(1);
  // Two letters select template 1 and three select template 2. The pieces of seven and eight
  // letters have no template of their own: the first falls back to 0, the third keeps the 1 chosen
  // for "ab".
  EXPECT_EQ(Templates(w), (std::vector<nlohmann::json>{0, 1, 1, 2}));
}

TEST(TileBoard, DrawsTwoCharacterTilesFromTheAlternativesFrom300AndInChallenges) {
  // Ordinary templates are reported as numbers and alternatives as strings that begin with "alt",
  // hence the type check before the prefix test.
  auto alternative = [](const nlohmann::json& t) {
    return t.is_string() && t.get<std::string>().rfind("alt", 0) == 0;
  };
  // 299 and 300 sit on either side of the threshold. The challenge has index 0, so it is the scene
  // and not the index that brings in the alternatives there.
  for (auto [scene, index, expect_alternatives] : std::vector<std::tuple<std::string, int, bool>>{
           {"Game", 299, false}, {"Game", 300, true}, {"Chalesh", 0, true}}) {
    PuzzleWorld w;
    w.SetLevel(index, "clue, abcd, efghi, jk, lm", scene == "Chalesh");
    w.Load(scene, index);
    for (size_t i = 0; i < w.board().gm.size(); ++i) {
      auto kind = Tiles(w)[i]["template"];
      // Only two-letter tiles may use an alternative; shorter or longer pieces must keep a
      // numbered template in every scene.
      if (w.tile(i).answer.size() == 2)
        EXPECT_EQ(alternative(kind), expect_alternatives) << scene << " " << index << " " << kind;
      else
        EXPECT_FALSE(alternative(kind));
    }
  }
}

TEST(TileBoard, TapsSelectAndDeselectTakingBackTheLastOccurrence) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, ababxx, cdcd");
  w.Load("Game", 300);
  // level_answer is static, and this reference follows each change that taps make to it.
  std::u16string& typed = GameManager::level_answer;
  w.Tap(0);
  EXPECT_TRUE(w.tile(0).active);
  EXPECT_FLOAT_EQ(w.tile(0).transform().local_scale().x, 1.2f);
  w.Tap(0);
  EXPECT_EQ(typed, u"");
  EXPECT_FALSE(w.tile(0).active);
  EXPECT_FLOAT_EQ(w.tile(0).transform().local_scale().x, 1.0f);

  w.Tap(0);  // ab
  w.Tap(3);  // cd
  w.Tap(1);  // ab
  EXPECT_EQ(typed, u"abcdab");
  // Tiles 0 and 1 both read "ab". Deselecting tile 0 removes the last "ab" from "abcdab", leaving
  // "abcd", even though that text came from tile 1.
  w.Tap(0);
  EXPECT_EQ(typed, u"abcd");
  EXPECT_EQ(w.TakeSounds().back(), "tap");

  typed.clear();  // as when the controller empties it
  // The text no longer contains "ab", yet the tile must still deselect and the text must stay
  // empty.
  w.Tap(1);
  EXPECT_EQ(typed, u"");
  EXPECT_FALSE(w.tile(1).active);
}

TEST(TileBoard, AFlyingTileShrinksStopsCollidingAndHidesOnArrival) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, efgh");
  w.Load("Game", 300);
  w.Frames(30);
  ItemWord& tile = w.tile(0);
  // The target has to be set before del, since del starts the flight towards it.
  tile.target = &w.row(1).transform();
  tile.del = true;
  w.Frames(1);
  EXPECT_FLOAT_EQ(tile.transform().local_scale().x, 0.5f);
  // Without gravity and solid contacts, the tile can cross the pile without being pulled down or
  // blocked.
  EXPECT_EQ(tile.gameObject().GetComponent<engine::RigidBody>()->gravity_scale, 0);
  EXPECT_TRUE(tile.gameObject().GetComponent<engine::CircleCollider>()->is_trigger);
  int frames = w.FramesUntil([&] { return !tile.gameObject().activeSelf(); });
  // More than five frames shows that the tile travels to the row instead of jumping there.
  EXPECT_GT(frames, 5);
  EXPECT_LT(
      engine::Distance(tile.transform().world_position(), w.row(1).transform().world_position()),
      10.0f);
  EXPECT_FALSE(tile.del);

  // Already at its target: hidden on the same frame.
  ItemWord& near = w.tile(1);
  // A tile that is its own target has no distance to cover, which tests arrival without any
  // movement.
  near.target = &near.transform();
  near.del = true;
  w.Frames(1);
  EXPECT_FALSE(near.gameObject().activeSelf());
}

TEST(TileBoard, MainDeselectsEveryTileAfterAThirdOfASecondWithoutTouchingTheText) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, efgh");
  w.Load("Game", 300);
  w.Tap(0);
  // Empties the sound log of the tap, so the check at the end hears only what main causes.
  w.TakeSounds();
  for (ItemWord* t : w.tiles()) t->main = true;
  // At sixty frames a second these are 0.3 seconds: the tile is still selected after them and is
  // deselected on the next frame.
  w.Frames(18);
  EXPECT_TRUE(w.tile(0).active);
  w.Frames(1);
  EXPECT_FALSE(w.tile(0).active);
  EXPECT_FLOAT_EQ(w.tile(0).transform().local_scale().x, 1.0f);
  EXPECT_EQ(GameManager::level_answer, u"ab");
  EXPECT_TRUE(w.TakeSounds().empty());
}

// Clear, then taps within the third of a second before the deselection: the typed text
// and the selected tiles stay in step, and the tile can still fly into its row.
TEST(TileBoard, TapsRightAfterAClearKeepTheTextAndTheSelectionInStep) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, efgh");
  w.Load("Game", 300);
  w.Tap(0);
  // RemoveWord empties the text at once but the tiles deselect later, so the taps below fall in
  // the gap between the two.
  w.manager().RemoveWord();
  w.Frames(2);
  w.Tap(0);  // still shown selected: this tap deselects it
  w.Tap(0);  // and this one selects it again
  w.Tap(2);  // another tile, selected within the wait
  // Thirty frames outlast the wait, so a deselection still pending from the clear would have
  // struck the tiles by now.
  w.Frames(30);
  for (size_t t : {0u, 2u}) EXPECT_TRUE(w.tile(t).active) << t;
  // Tile 0 was selected again first and adds "ab"; tile 2 then adds "ef".
  EXPECT_EQ(GameManager::level_answer, u"abef");
  w.manager().RemoveWord();
  w.Frames(30);
  EXPECT_FALSE(w.tile(0).active);
  EXPECT_EQ(GameManager::level_answer, u"");
  w.Spell("abcd");
  EXPECT_TRUE(w.row(0).win);
  w.Frames(60);
  EXPECT_FALSE(w.tile(0).gameObject().activeSelf()) << "the tile flew into its row";
}

TEST(TileBoard, TheShuffleKickLiftsATile) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd");
  w.Load("Game", 300);
  w.Frames(180);  // settled on the board's floor
  ItemWord& tile = w.tile(0);
  // The height is taken after the tile has settled, so the rise measured below comes from the kick
  // alone.
  const float rest = tile.transform().world_position().y;
  tile.addforce = true;
  w.Frames(10);
  // The flag is a one-time request that the tile clears itself; left set, it would kick again.
  EXPECT_FALSE(tile.addforce);
  EXPECT_GT(tile.transform().world_position().y, rest + 20);
}

}  // namespace
}  // namespace velkora::test
