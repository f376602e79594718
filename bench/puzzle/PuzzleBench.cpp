// Costs of the "Game" scene: building it for a level of eight answers (parse, pieces,
// 30 tiles, rows) with a full content folder, one frame with every tile on the board
// (without drawing), and drawing that frame with SDL's software renderer at the canvas's
// full 720 x 1280, the work a screen that changes costs.
// Goals: build below 2 ms, frame below 0.2 ms.
#include <benchmark/benchmark.h>

#include "backends/headless/HeadlessRenderer.h"
#include "content/Content.h"
#include "backends/headless/RecordingLog.h"
#include "puzzle/GameManager.h"
#include "puzzle/InstantiateItem.h"
#include "scenes/GameScene.h"
#include "support/TestServices.h"

namespace {

using namespace velkora;

constexpr int kLevel = 300;

// Seventeen blocks of a hundred levels and a bonus line for each, as a finished game
// ships them; level 300 has eight answers that make 30 tiles.
content::Content FullContent() {
  content::Content c;
  const std::string filler = "حیوانات اهلی, گاو, اسب, بز, الاغ, گوسفند, مرغ";
  for (int k = 0; k < content::SceneContent::kBlockCount; ++k) {
    std::string block;
    for (int i = 0; i < content::SceneContent::kLevelsPerBlock; ++i) {
      if (i) block += ":\n";
      block += 100 * k + i == kLevel
                   ? "جاهای شهر, بیمارستان, آزمایشگاه, کتابخانه, داروخانه, باشگاه, پاسگاه, "
                     "مدرسه, سینما"
                   : filler;
    }
    c.game.blocks[static_cast<size_t>(k)] = block;
  }
  c.game.bonus.assign(1700, "گاو,اسب,بز,مرغ,گوسفند,الاغ,سگ,گربه,");
  return c;
}

struct Fixture {
  Fixture() : content(FullContent()), context{content} {
    t.engine.RegisterScene("Game",
                           [this](engine::Scene& s) { scenes::BuildGameScene(s, context, false); });
    GameManager::level_counter = kLevel;
  }
  test::TestServices t;
  content::Content content;
  scenes::SceneContext context;
};

void BM_BuildGameSceneOfEightAnswers(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.t.engine.LoadSceneNow("Game");
    f.t.engine.Frame(engine::kFrameTicks, nullptr);  // starts: the tiles and the rows
  }
  auto* board = f.t.engine.scene()->FindComponent<InstantiateItem>();
  state.counters["tiles"] = static_cast<double>(board->gm.size());
}
BENCHMARK(BM_BuildGameSceneOfEightAnswers)->Unit(benchmark::kMicrosecond);

void BM_FrameWithThirtyTiles(benchmark::State& state) {
  Fixture f;
  f.t.engine.LoadSceneNow("Game");
  f.t.Frames(180);  // the tiles have settled on the board
  for (auto _ : state) f.t.engine.Frame(engine::kFrameTicks, nullptr);
}
BENCHMARK(BM_FrameWithThirtyTiles)->Unit(benchmark::kMicrosecond);

void BM_FrameWithThirtyTilesAndItsDrawList(benchmark::State& state) {
  Fixture f;
  f.t.engine.LoadSceneNow("Game");
  f.t.Frames(180);
  for (auto _ : state) {
    f.t.engine.Frame(engine::kFrameTicks, nullptr);
    benchmark::DoNotOptimize(f.t.engine.BuildDrawList());
  }
}
BENCHMARK(BM_FrameWithThirtyTilesAndItsDrawList)->Unit(benchmark::kMicrosecond);

void BM_DrawLevelFrameWithTheSoftwareRenderer(benchmark::State& state) {
  Fixture f;
  f.t.engine.LoadSceneNow("Game");
  f.t.Frames(180);
  engine::DrawList list = f.t.engine.BuildDrawList();
  platform::RecordingLog log;
  backends::HeadlessRenderer renderer(VELKORA_ASSET_DIR, log);
  renderer.Render(list);  // sprites and texts are made once, as in the window
  for (auto _ : state) renderer.Render(list);
  state.counters["draw_commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_DrawLevelFrameWithTheSoftwareRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace
