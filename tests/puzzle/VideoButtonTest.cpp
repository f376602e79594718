// The puzzle screen's video button: a video pays 25 coins one frame after its reward,
// with no flight and no animation.

#include <gtest/gtest.h>

#include "promo/MoviTapsell.h"
#include "puzzle/PuzzleWorld.h"

namespace velkora::test {
namespace {

TEST(PuzzleVideo, ARewardPays25OneFrameLaterWithoutAnimation) {
  for (const char* scene : {"Game", "Chalesh"}) {
    SCOPED_TRACE(scene);
    PuzzleWorld w;
    w.SetLevel(5, "clue, abcd", std::string(scene) == "Chalesh");
    w.Load(scene, 5);
    MoviTapsell& movi = *w.Find<MoviTapsell>();
    w.manager().MoviTap();
    EXPECT_TRUE(movi.mov_game);
    ASSERT_TRUE(w.ads().RespondOldest());
    w.engine().TakeAnimations();
    ASSERT_TRUE(w.ads().Reward());
    EXPECT_FALSE(movi.mov_game);
    EXPECT_TRUE(movi.delmov);
    EXPECT_EQ(static_cast<int>(GameManager::coin), 100) << "not in the callback";
    w.Frames(1);
    EXPECT_EQ(static_cast<int>(GameManager::coin), 125);
    EXPECT_EQ(w.prefs().GetInt("coin", 0), 125);
    EXPECT_TRUE(w.engine().TakeAnimations().empty());
    w.Frames(5);
    EXPECT_EQ(static_cast<int>(GameManager::coin), 125) << "paid once";
  }
}

}  // namespace
}  // namespace velkora::test
