// Frame-loop overhead: stepping a scene of 1,000 behaviours with a trivial
// Update against a plain loop of the same virtual calls over the same
// behaviours, and heap allocations per frame once the scene runs.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "alloc_counter.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/player.h"

namespace {

class Counter : public engine::MonoBehaviour {
 public:
  long count = 0;
  void Update() override { benchmark::DoNotOptimize(++count); }
};

constexpr int kBehaviours = 1000;

struct Scene {
  engine::Player player;
  std::vector<engine::MonoBehaviour*> behaviours;
  Scene() {
    for (int i = 0; i < kBehaviours; ++i)
      behaviours.push_back(engine::GameObject::Create("o")->AddComponent<Counter>());
    player.StepFrames(3);  // past Start and first-frame set-up
  }
};

void BM_FrameLoopUpdate(benchmark::State& state) {
  Scene scene;
  const uint64_t before = benchalloc::Count();
  long frames = 0;
  for (auto _ : state) {
    scene.player.Step();
    ++frames;
  }
  const uint64_t allocs = benchalloc::Count() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(frames) * kBehaviours,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoopUpdate);

void BM_PlainVirtualLoop(benchmark::State& state) {
  Scene scene;
  long frames = 0;
  for (auto _ : state) {
    for (engine::MonoBehaviour* b : scene.behaviours) b->Update();
    ++frames;
  }
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(frames) * kBehaviours,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualLoop);

}  // namespace

BENCHMARK_MAIN();
