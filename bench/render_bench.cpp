// The frame renderer's speed on the demo's camera view: 640 x 1136, both
// target videos playing on their quads and the GUI drawn; every frame is run,
// rendered and read back. Reported: rendered frames per second and their
// ratio to the run's frame rate (goal: above 1, rendering every frame still
// faster than real time), and the PNG encoding of one picture apart.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "main/runner/register_all.h"
#include "main/runner/scenario.h"
#include "main/runner/scenario_player.h"
#include "platform/engine/core/player.h"
#include "platform/engine/render/frame_renderer.h"
#include "platform/engine/scene/project.h"
#include "platform/engine/scene/scene_loader.h"
#include "platform/videoplayer/video_player_helper.h"
#include "video/target_video_surface.h"

namespace {

const std::string kProject = std::string(ARVIEWER_SOURCE_DIR) + "/examples/demo";
constexpr double kFps = 60.0;

// Into the camera view, both targets found (the stones video plays by itself).
constexpr const char* kScenario =
    "at 5.0 tap 320 1082\n"
    "at 6.0 target stones tracked\n"
    "at 6.0 target chips tracked\n";
constexpr double kWarmUpSeconds = 8.0;

double g_framesPerSecond = 0.0;
double g_pngMilliseconds = 0.0;

// The demo run, advanced to both videos playing.
struct DemoView {
  engine::Project project = engine::Project::Load(kProject);
  std::unique_ptr<engine::Player> player;
  std::unique_ptr<engine::SceneLoader> loader;
  std::unique_ptr<runner::ScenarioPlayer> scenario;

  DemoView() {
    runner::RegisterAllComponents();
    engine::PlayerOptions o;
    o.frameTime = 1.0 / kFps;
    o.projectPath = project.root();
    player = std::make_unique<engine::Player>(o);
    loader = std::make_unique<engine::SceneLoader>(project);
    loader->Install(*player);
    scenario = std::make_unique<runner::ScenarioPlayer>(
        runner::ParseScenario(kScenario, "render_bench", o.frameTime), *player);
    player->LoadLevelNow(0);
    player->StepSeconds(kWarmUpSeconds);
    // A tap plays one video and pauses the others: the chips video is started
    // through its player, as a second user would.
    for (viewer::TargetVideoSurface* s :
         engine::Object::FindObjectsOfType<viewer::TargetVideoSurface>())
      if (videoplayer::VideoPlayerHelper* p = s->NativePlayer())
        p->Play(false, p->GetCurrentPosition());
    player->StepSeconds(0.5);
  }
  ~DemoView() {
    scenario.reset();
    player.reset();
  }
};

void BM_RenderEveryFrame(benchmark::State& state) {
  DemoView demo;
  engine::FrameRenderer& renderer = engine::FrameRenderer::Current();
  std::string error;
  if (!renderer.Render(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  long long frames = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    demo.player->Step();
    demo.player->ClearLog();
    std::optional<engine::Picture> image = renderer.Render();
    benchmark::DoNotOptimize(image);
    ++frames;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  g_framesPerSecond = wall > 0 ? static_cast<double>(frames) / wall : 0.0;
  state.counters["fps"] = g_framesPerSecond;
  state.counters["realtime_ratio"] = g_framesPerSecond / kFps;
}
BENCHMARK(BM_RenderEveryFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_EncodePng(benchmark::State& state) {
  DemoView demo;
  std::string error;
  std::optional<engine::Picture> image = engine::FrameRenderer::Current().Render(&error);
  if (!image) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::string path =
      (std::filesystem::temp_directory_path() / "arviewer-render-bench.png").string();
  long long encoded = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(image->WritePng(path));
    ++encoded;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (encoded > 0) g_pngMilliseconds = 1000.0 * wall / static_cast<double>(encoded);
  std::filesystem::remove(path);
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double ratio = g_framesPerSecond / kFps;
  std::printf(
      "ratio render every frame/real time: %.2f (%.1f rendered frames per second at %g fps; "
      "goal > 1: %s)\n",
      ratio, g_framesPerSecond, kFps, ratio > 1.0 ? "met" : "MISSED");
  std::printf("ratio png encoding of one picture: %.1f ms\n", g_pngMilliseconds);
  return 0;
}
