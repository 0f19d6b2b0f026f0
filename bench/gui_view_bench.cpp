// The cost of a steady frame in each of the viewer's four views, on the demo
// project (640 x 1136), and the heap allocations such a frame makes: the
// start image (Splash), the information panel (Info), the camera view with
// no target in sight (CameraView) and the options menu (Options). A run is
// driven into the view by a scenario, then its frames are timed one by one;
// several runs, the median frame counts.
//
// Goals: no heap allocation in a steady frame of any view, and the
// information panel's frame within 5x the camera view's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "main/runner/register_all.h"
#include "main/runner/scenario.h"
#include "main/runner/scenario_player.h"
#include "platform/engine/core/player.h"
#include "platform/engine/scene/project.h"
#include "platform/engine/scene/scene_loader.h"

namespace {

const std::string kProject = ARVIEWER_SOURCE_DIR "/examples/demo";
constexpr double kFps = 60.0;
constexpr int kFrames = 150;  // timed frames per run
constexpr int kRuns = 5;

struct View {
  const char* name;
  const char*
      scenario;  // what leads to the view (the start image and the panel come by themselves)
  double from;   // engine seconds when timing starts; it lasts past the timed frames
};
// The panel's OK button takes to the camera view; a double tap there opens the options.
const View kViews[] = {
    {"Splash", "", 0.5},
    {"Info", "", 4.5},
    {"CameraView", "at 5.0 tap 320 1082\n", 6.0},
    {"Options", "at 5.0 tap 320 1082\nat 6.0 tap 320 600\nat 6.2 tap 320 600\n", 7.0},
};

struct DemoRun {
  engine::Project project;
  engine::Player player;
  engine::SceneLoader loader;
  runner::ScenarioPlayer scenario;
  static engine::PlayerOptions Options(const engine::Project& p) {
    engine::PlayerOptions o;
    o.frameTime = 1.0 / kFps;
    o.projectPath = p.root();
    return o;
  }
  explicit DemoRun(const char* script)
      : project(engine::Project::Load(kProject)),
        player(Options(project)),
        loader(project),
        scenario(runner::ParseScenario(script, "bench", 1.0 / kFps), player) {
    loader.Install(player);
    player.LoadLevelNow(0);
  }
  void Step() {
    player.Step();
    player.ClearLog();
  }
};

struct Result {
  double medianUs = 0;
  double allocsPerFrame = 0;
  uint64_t maxAllocs = 0;
};
std::map<std::string, Result> g_results;

void BM_ViewFrame(benchmark::State& state, View view) {
  std::vector<double> us;
  uint64_t allocs = 0, maxAllocs = 0, frames = 0;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      DemoRun demo(view.scenario);
      while (demo.player.time() < view.from) demo.Step();
      for (int f = 0; f < kFrames; ++f) {
        const uint64_t before = benchalloc::Count();
        const auto t = std::chrono::steady_clock::now();
        demo.player.Step();
        const auto end = std::chrono::steady_clock::now();
        const uint64_t n = benchalloc::Count() - before;
        demo.player.ClearLog();
        us.push_back(std::chrono::duration<double, std::micro>(end - t).count());
        allocs += n;
        maxAllocs = std::max(maxAllocs, n);
        ++frames;
      }
    }
  }
  std::sort(us.begin(), us.end());
  Result r;
  r.medianUs = us[us.size() / 2];
  r.allocsPerFrame = static_cast<double>(allocs) / static_cast<double>(frames);
  r.maxAllocs = maxAllocs;
  state.counters["frame_us"] = r.medianUs;
  state.counters["allocs_per_frame"] = r.allocsPerFrame;
  g_results[view.name] = r;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  runner::RegisterAllComponents();
  for (const View& v : kViews) {
    benchmark::RegisterBenchmark((std::string("ViewFrame/") + v.name).c_str(), BM_ViewFrame, v)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nsteady frames of the demo, median of %d frames x %d runs\n", kFrames, kRuns);
  bool allZero = true;
  for (const View& v : kViews) {
    const Result& r = g_results[v.name];
    allZero = allZero && r.maxAllocs == 0;
    std::printf("%-11s %8.1f us per frame, %.2f heap allocations per frame (most %llu)\n", v.name,
                r.medianUs, r.allocsPerFrame, static_cast<unsigned long long>(r.maxAllocs));
  }
  const double ratio = g_results["Info"].medianUs / g_results["CameraView"].medianUs;
  std::printf("ratio gui Info/CameraView frame: %.2f (goal <= 5: %s)\n", ratio,
              ratio <= 5.0 ? "met" : "NOT met");
  std::printf("ratio gui allocations in steady frames: %s\n",
              allZero ? "none (goal met)" : "some (goal NOT met)");
  return 0;
}
