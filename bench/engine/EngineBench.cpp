// Engine costs: a frame of a busy scene, and building a scene.
#include <benchmark/benchmark.h>

#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/CircleCollider.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RigidBody.h"
#include "support/TestServices.h"

namespace {

using namespace velkora;
using engine::Vec2;

// The set-up holds 103 objects: 3 walls, 40 tiles with bodies, 40 buttons and 20 labels.
void BusyScene(engine::Scene& s) {
  // The box is added through objects().back(), so this relies on CreateObject appending the new
  // object to that list.
  auto wall = [&](Vec2 p, Vec2 size) {
    s.CreateObject("wall").transform().set_local_position(p);
    s.objects().back()->AddComponent<engine::BoxCollider>().size = size;
  };
  wall({0, -600}, {700, 40});
  wall({-340, -300}, {40, 600});
  wall({340, -300}, {40, 600});
  for (int i = 0; i < 40; ++i) {
    auto& o = s.CreateObject("tile");
    // Seven tiles to a row, with integer division picking the row: i = 39 gives column 4 and row
    // 5, hence x = 60 and y = 250.
    o.transform().set_local_position({-300.0f + (i % 7) * 90, -200.0f + (i / 7) * 90});
    o.transform().set_size({84, 84});
    o.AddComponent<engine::Image>().set_sprite("tile2");
    o.AddComponent<engine::RigidBody>();
    // Half the tile's 84 units. Neighbours start 90 apart, so the circles begin 6 units clear of
    // each other.
    o.AddComponent<engine::CircleCollider>().radius = 42;
  }
  for (int i = 0; i < 40; ++i) {
    auto& b = s.CreateObject("button");
    // Eight buttons to a row: i = 39 gives column 7 and row 4, hence x = 260 and y = 540.
    b.transform().set_local_position({-300.0f + (i % 8) * 80, 300.0f + (i / 8) * 60});
    b.transform().set_size({70, 50});
    b.AddComponent<engine::Image>();
    b.AddComponent<engine::Button>();
  }
  for (int i = 0; i < 20; ++i) {
    auto& l = s.CreateObject("label");
    l.transform().set_size({300, 40});
    l.AddComponent<engine::Label>().set_text("label " + std::to_string(i));
  }
}

void BM_FrameOfBusyScene(benchmark::State& state) {
  test::TestServices t;
  t.engine.RegisterScene("Busy", BusyScene);
  t.engine.LoadSceneNow("Busy");
  t.Frames(120);  // let the bodies settle in
  for (auto _ : state) {
    t.engine.Frame(engine::kFrameTicks, nullptr);
    // Nothing reads the list, so DoNotOptimize keeps the compiler from dropping the work of
    // building it.
    benchmark::DoNotOptimize(t.engine.BuildDrawList());
  }
}
BENCHMARK(BM_FrameOfBusyScene)->Unit(benchmark::kMillisecond);

void BM_BuildSceneOf200Objects(benchmark::State& state) {
  test::TestServices t;
  t.engine.RegisterScene("Big", [](engine::Scene& s) {
    for (int i = 0; i < 200; ++i) {
      auto& o = s.CreateObject("o" + std::to_string(i));
      o.transform().set_size({50, 50});
      // Odd i gets an image and every fifth a label: 100 images and 40 labels, with both on 20
      // objects such as 5 and 15.
      if (i % 2) o.AddComponent<engine::Image>();
      if (i % 5 == 0) o.AddComponent<engine::Label>().set_text("x");
    }
  });
  // Registration stays outside the loop, so only the loads are timed.
  for (auto _ : state) t.engine.LoadSceneNow("Big");
}
BENCHMARK(BM_BuildSceneOf200Objects)->Unit(benchmark::kMillisecond);

}  // namespace
