// Decode benchmark of the video plug-in: plays the 1280x720 H.264 clip on a
// texture through VideoPlayerHelper (decode and RGB565 conversion into the
// engine texture, one engine frame per video frame) and, in the same run,
// times the ffmpeg tool doing the same work single-threaded:
//   ffmpeg -threads 1 -i CLIP -f rawvideo -pix_fmt rgb565 -y /dev/null
// It prints both rates in frames per second and their ratio (goal: the plug-in
// at 0.9 of the tool or better), and the heap allocations per frame in steady
// state, counted by the replaced global operator new below.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "alloc_counter.h"
#include "platform/engine/core/player.h"
#include "platform/engine/render/texture.h"
#include "platform/videoplayer/video_player_helper.h"

namespace {

const char* const kClipName = "bench_1280x720.mp4";
const std::string kProject = ARVIEWER_SOURCE_DIR "/tests/fixtures";
const std::string kClipPath = kProject + "/videos/" + kClipName;
constexpr double kClipFps = 30.0;
// Frames of the warm-up before allocations are counted (decoder and texture set up).
constexpr int kWarmupFrames = 10;

struct Results {
  double pluginFps = 0.0;
  double toolFps = 0.0;
  double toolStartupSeconds = -1.0;
  int clipFrames = 0;
  double allocationsPerUpdate = -1.0;
  double allocationsPerEngineFrame = -1.0;
};
Results g_results;

// One iteration: one engine frame, in which the player draws the next video frame.
void BM_PluginDecodeToTexture(benchmark::State& state) {
  engine::PlayerOptions options;
  options.projectPath = kProject;
  options.frameTime = 1.0 / kClipFps;
  engine::Player player(options);
  player.Step();
  engine::Texture2D* texture =
      engine::Texture2D::Create(0, 0, engine::TextureFormat::RGB565, false);
  videoplayer::VideoPlayerHelper helper;
  helper.SetFilename(kClipName);
  if (!helper.Init() || !helper.Load(kClipName, videoplayer::MediaKind::OnTexture, false, 0.0f)) {
    state.SkipWithError("the benchmark clip does not load");
    return;
  }
  helper.SetVideoTextureID(texture->GetNativeTextureID());
  helper.Play(false, 0.0f);
  helper.UpdateVideoData();

  int64_t frames = 0;
  int64_t counted = 0;
  uint64_t updateAllocations = 0;
  uint64_t frameAllocations = 0;
  int passFrames = 1;
  int clipFrames = 0;
  uint64_t version = texture->contentVersion();
  for (auto _ : state) {
    const uint64_t beforeFrame = benchalloc::Count();
    player.Step();
    const uint64_t beforeUpdate = benchalloc::Count();
    videoplayer::VideoStatus status = helper.UpdateVideoData();
    const uint64_t after = benchalloc::Count();
    // Steady state: past the warm-up, in a frame that only draws (the end of
    // the clip changes the status, which is traced).
    if (frames >= kWarmupFrames && status == videoplayer::VideoStatus::Playing) {
      updateAllocations += after - beforeUpdate;
      frameAllocations += after - beforeFrame;
      ++counted;
    }
    if (status == videoplayer::VideoStatus::ReachedEnd) {
      // Loop the clip: back to the start (a seek of the demuxer), drawn at once.
      if (clipFrames == 0) clipFrames = passFrames;
      helper.Play(false, 0.0f);
      helper.UpdateVideoData();
      passFrames = 0;
    }
    if (texture->contentVersion() != version) {
      version = texture->contentVersion();
      ++frames;
      ++passFrames;
    }
  }
  state.SetItemsProcessed(frames);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  g_results.clipFrames = clipFrames;
  if (counted > 0) {
    g_results.allocationsPerUpdate = static_cast<double>(updateAllocations) / counted;
    g_results.allocationsPerEngineFrame = static_cast<double>(frameAllocations) / counted;
  }
}

double RunSeconds(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  const int rc = std::system(command.c_str());
  const auto end = std::chrono::steady_clock::now();
  if (rc != 0) return -1.0;
  return std::chrono::duration<double>(end - start).count();
}

std::string ToolCommand(const std::string& extra) {
  return "ffmpeg -nostdin -hide_banner -loglevel error -threads 1 -i '" + kClipPath + "'" + extra +
         " -f rawvideo -pix_fmt rgb565 -y /dev/null";
}

// One iteration: one run of the ffmpeg tool over the whole clip.
void BM_FfmpegTool(benchmark::State& state) {
  const std::string command = ToolCommand("");
  int64_t runs = 0;
  for (auto _ : state) {
    if (RunSeconds(command) < 0.0) {
      state.SkipWithError("the ffmpeg tool failed (is it installed?)");
      return;
    }
    ++runs;
  }
  const double frames =
      static_cast<double>(runs) * (g_results.clipFrames > 0 ? g_results.clipFrames : 150);
  state.SetItemsProcessed(static_cast<int64_t>(frames));
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

// Collects the frame rates as Google Benchmark reports them, besides printing.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto it = run.counters.find("fps");
      if (it == run.counters.end() || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      if (name.find("BM_PluginDecodeToTexture") == 0) g_results.pluginFps = it->second.value;
      if (name.find("BM_FfmpegTool") == 0) g_results.toolFps = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

// Plugin first: it counts the clip's frames, which the tool's rate uses.
BENCHMARK(BM_PluginDecodeToTexture)->Iterations(750)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FfmpegTool)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // The tool's start-up (process, libraries, probing, first frame), for context.
  double startup = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double s = RunSeconds(ToolCommand(" -frames:v 1"));
    if (s < 0.0) {
      startup = -1.0;
      break;
    }
    startup += s / 3.0;
  }

  const Results& r = g_results;
  std::printf("\nclip: %s, 1280x720 H.264, %d frames\n", kClipName, r.clipFrames);
  std::printf("plug-in (decode + RGB565 into the texture, 1 thread): %.1f frames/s\n", r.pluginFps);
  std::printf("ffmpeg -threads 1 -i CLIP -f rawvideo -pix_fmt rgb565 -y /dev/null: %.1f frames/s\n",
              r.toolFps);
  if (r.pluginFps > 0.0 && r.toolFps > 0.0) {
    const double ratio = r.pluginFps / r.toolFps;
    std::printf("ratio plug-in / ffmpeg: %.3f (goal >= 0.9: %s)\n", ratio,
                ratio >= 0.9 ? "met" : "NOT met");
    if (startup > 0.0 && r.clipFrames > 1) {
      const double perRun = static_cast<double>(r.clipFrames) / r.toolFps;
      const double toolSteady = (r.clipFrames - 1) / (perRun - startup);
      std::printf("ffmpeg without its start-up (%.0f ms per run): %.1f frames/s, ratio %.3f\n",
                  startup * 1000.0, toolSteady, r.pluginFps / toolSteady);
    }
  }
  std::printf(
      "heap allocations per frame in steady state (operator new): %.3f in "
      "UpdateVideoData, %.3f in the whole engine frame\n",
      r.allocationsPerUpdate, r.allocationsPerEngineFrame);
  return 0;
}
