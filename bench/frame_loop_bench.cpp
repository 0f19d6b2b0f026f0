// Frame-loop overhead: stepping a scene of 1,000 behaviours with a trivial
// Update against a plain loop of the same virtual calls over the same
// behaviours, and heap allocations per frame once the scene runs.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/mono_behaviour.h"
#include "platform/engine/player.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
  const long before = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    scene.player.Step();
    ++frames;
  }
  const long allocs = g_allocations.load() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(frames) * kBehaviours, benchmark::Counter::kIsRate |
                                                                       benchmark::Counter::kInvert);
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
      benchmark::Counter(static_cast<double>(frames) * kBehaviours, benchmark::Counter::kIsRate |
                                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualLoop);

}  // namespace

BENCHMARK_MAIN();
