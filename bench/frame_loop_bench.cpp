// Frame-loop overhead: stepping a scene of 1,000 and of 100,000 behaviours
// with a trivial Update against a plain loop of the same virtual calls over
// the same behaviours. Each iteration times one engine frame and one plain
// loop, alternating which goes first, so that both meet the same machine
// load; the ratio of each pair counts and the median is printed, with the
// heap allocations per engine frame once the scene runs.
//
// Goal: at 100,000 behaviours the engine's frame at most 2x the plain loop.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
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

struct Scene {
  engine::Player player;
  std::vector<engine::MonoBehaviour*> behaviours;
  explicit Scene(int count) {
    for (int i = 0; i < count; ++i)
      behaviours.push_back(engine::GameObject::Create("o")->AddComponent<Counter>());
    player.StepFrames(3);  // past Start and first-frame set-up
  }
};

using Clock = std::chrono::steady_clock;

struct Result {
  double engineNs = 0, plainNs = 0, ratio = 0, allocsPerFrame = 0;
};
std::map<int, Result> g_results;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_FrameLoopAgainstPlainLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Scene scene(count);
  std::vector<double> engine, plain, ratios;
  uint64_t allocs = 0;
  long frames = 0;
  bool engineFirst = true;
  auto timeEngine = [&] {
    const uint64_t before = benchalloc::Count();
    const auto t = Clock::now();
    scene.player.Step();
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t).count();
    allocs += benchalloc::Count() - before;
    ++frames;
    return ns;
  };
  auto timePlain = [&] {
    const auto t = Clock::now();
    for (engine::MonoBehaviour* b : scene.behaviours) b->Update();
    return std::chrono::duration<double, std::nano>(Clock::now() - t).count();
  };
  for (auto _ : state) {
    double e, p;
    if (engineFirst) {
      e = timeEngine();
      p = timePlain();
    } else {
      p = timePlain();
      e = timeEngine();
    }
    engineFirst = !engineFirst;
    engine.push_back(e / count);
    plain.push_back(p / count);
    ratios.push_back(e / p);
  }
  Result r;
  r.engineNs = Median(engine);
  r.plainNs = Median(plain);
  r.ratio = Median(ratios);
  r.allocsPerFrame = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
  state.counters["engine_ns_per_behaviour"] = r.engineNs;
  state.counters["plain_ns_per_behaviour"] = r.plainNs;
  state.counters["ratio"] = r.ratio;
  state.counters["allocs_per_frame"] = r.allocsPerFrame;
  g_results[count] = r;
}
BENCHMARK(BM_FrameLoopAgainstPlainLoop)->Arg(1000)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoopAgainstPlainLoop)->Arg(100000)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n");
  for (const auto& [count, r] : g_results) {
    std::printf(
        "%d behaviours: engine frame %.2f ns per behaviour, plain loop %.2f ns; %.2f heap "
        "allocations per frame\n",
        count, r.engineNs, r.plainNs, r.allocsPerFrame);
  }
  for (const auto& [count, r] : g_results) {
    std::printf(
        "ratio frame-loop %d behaviours: %.3f engine/plain%s\n", count, r.ratio,
        count >= 100000 ? (r.ratio <= 2.0 ? " (goal <= 2: met)" : " (goal <= 2: NOT met)") : "");
  }
  return 0;
}
