// The demo tour's speed: the whole headless run of examples/demo with its
// tour scenario, in process (no trace, log to /dev/null), against the video
// decoding that the run does, replayed alone: the same files opened, the same
// stretches of video decoded and converted to RGB565 frame by frame, taken from
// the trace of one tour run.
//
// Goals: the tour at least 20 times faster than real time, and its wall time
// at most 1.25 times the decoding alone (everything but the decoder is
// overhead). Both figures are printed after the benchmarks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "main/runner/run.h"
#include "platform/videoplayer/video_decoder.h"

namespace {

const std::string kProject = std::string(ARVIEWER_SOURCE_DIR) + "/examples/demo";
const std::string kTour = kProject + "/scenarios/tour.txt";
constexpr double kFps = 60.0;

double g_tourWall = 0.0;    // best wall seconds of one tour run
double g_tourEngine = 0.0;  // engine seconds of the tour
double g_decodeWall = 0.0;  // best wall seconds of the decoding alone

runner::RunOptions TourOptions() {
  runner::RunOptions o;
  o.project = kProject;
  o.scenario = kTour;
  o.fps = kFps;
  return o;
}

// One run of the tour, writing its trace when `trace` is not empty; returns the exit status.
int RunTour(const std::string& trace) {
  runner::RunOptions o = TourOptions();
  o.trace = trace;
  std::FILE* sink = std::fopen("/dev/null", "w");
  const int status = runner::RunProject(o, runner::RunStreams{sink, sink});
  std::fclose(sink);
  return status;
}

// The decoder's work in the tour, in trace order.
struct DecodeStep {
  enum class Kind { Open, Span } kind = Kind::Open;
  int id = 0;
  std::string file;   // Open
  double from = 0.0;  // Span: video position at its first frame
  int frames = 0;     // Span: engine frames it lasts
};

struct TourWork {
  std::vector<DecodeStep> steps;
  double engineSeconds = 0.0;
};

// Reads the tour's trace: each Load opens a decoder; each stretch of status 3
// (playing on texture) decodes from the Play's position on, one engine frame
// at a time, until the status changes.
TourWork WorkFromTrace(const std::string& path) {
  TourWork work;
  std::ifstream in(path);
  std::string line;
  struct Open {
    int startFrame = 0;
    double from = 0.0;
  };
  std::map<int, Open> playing;
  std::map<int, size_t> spanOf;
  auto close = [&](int id, int frame) {
    auto it = playing.find(id);
    if (it == playing.end()) return;
    DecodeStep s;
    s.kind = DecodeStep::Kind::Span;
    s.id = id;
    s.from = it->second.from;
    s.frames = frame - it->second.startFrame;
    work.steps.push_back(s);
    playing.erase(it);
  };
  int lastFrame = 0;
  while (std::getline(in, line)) {
    const nlohmann::json r = nlohmann::json::parse(line);
    const std::string kind = r.value("kind", "");
    const int frame = r.value("frame", 0);
    lastFrame = frame;
    if (kind == "video" && r.value("op", "") == "Load" && r.value("result", false)) {
      DecodeStep s;
      s.id = r.value("id", 0);
      s.file = kProject + "/videos/" + r.value("fileName", r.value("player", ""));
      work.steps.push_back(s);
    } else if (kind == "video" && r.value("op", "") == "Play" && !r.value("fullScreen", true)) {
      auto it = playing.find(r.value("id", 0));
      if (it != playing.end()) it->second.from = r.value("seekPosition", 0.0);
    } else if (kind == "video-status") {
      const int id = r.value("id", 0);
      if (r.value("from", -1) == 3) close(id, frame);
      if (r.value("to", -1) == 3) playing[id] = Open{frame, 0.0};
    } else if (kind == "end") {
      work.engineSeconds = r.value("seconds", 0.0);
    }
  }
  std::vector<int> still;
  for (auto& [id, open] : playing) still.push_back(id);
  for (int id : still) close(id, lastFrame + 1);
  return work;
}

const TourWork& Work() {
  static const TourWork work = [] {
    const std::string trace =
        (std::filesystem::temp_directory_path() / "arviewer-demo-tour-bench.jsonl").string();
    if (RunTour(trace) != runner::kExitOk) {
      std::fprintf(stderr, "the demo tour did not run\n");
      std::exit(1);
    }
    TourWork w = WorkFromTrace(trace);
    std::filesystem::remove(trace);
    return w;
  }();
  return work;
}

// Replays the decoding; returns the frames converted.
long ReplayDecoding(const TourWork& work, std::vector<uint8_t>& pixels) {
  std::map<int, std::unique_ptr<videoplayer::VideoDecoder>> decoders;
  long converted = 0;
  for (const DecodeStep& s : work.steps) {
    if (s.kind == DecodeStep::Kind::Open) {
      auto d = std::make_unique<videoplayer::VideoDecoder>();
      std::string error;
      if (!d->Open(s.file, error)) {
        std::fprintf(stderr, "%s: %s\n", s.file.c_str(), error.c_str());
        std::exit(1);
      }
      decoders[s.id] = std::move(d);
      continue;
    }
    videoplayer::VideoDecoder* d = decoders[s.id].get();
    if (!d) continue;
    pixels.resize(static_cast<size_t>(d->width()) * static_cast<size_t>(d->height()) * 2);
    uint64_t drawn = 0;
    bool first = true;
    for (int f = 0; f < s.frames; ++f) {
      d->ShowFrameAt(std::min(s.from + f / kFps, d->duration()));
      if (!first && d->shownFrameSerial() == drawn) continue;
      first = false;
      d->ConvertShownFrame(pixels.data(), d->width() * 2);
      drawn = d->shownFrameSerial();
      ++converted;
    }
  }
  return converted;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Each iteration runs the tour and then replays its decoding, so that both
// meet the same machine load; the best time of each counts.
void BM_DemoTourAgainstDecoding(benchmark::State& state) {
  const TourWork& work = Work();
  std::vector<uint8_t> pixels;
  double bestTour = 1e300;
  double bestDecode = 1e300;
  long frames = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    if (RunTour("") != runner::kExitOk) state.SkipWithError("the tour failed");
    bestTour = std::min(bestTour, Seconds(start));
    start = Clock::now();
    frames = ReplayDecoding(work, pixels);
    benchmark::DoNotOptimize(pixels.data());
    bestDecode = std::min(bestDecode, Seconds(start));
  }
  g_tourWall = bestTour;
  g_tourEngine = work.engineSeconds;
  g_decodeWall = bestDecode;
  state.counters["tour_ms"] = bestTour * 1000.0;
  state.counters["decode_ms"] = bestDecode * 1000.0;
  state.counters["x_real_time"] = work.engineSeconds / bestTour;
  state.counters["tour_per_decode"] = bestTour / bestDecode;
  state.counters["frames_converted"] = static_cast<double>(frames);
}
BENCHMARK(BM_DemoTourAgainstDecoding)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_tourWall > 0 && g_decodeWall > 0) {
    std::printf("demo tour: %.3f engine s in %.4f wall s: %.1fx real time (goal: at least 20x)\n",
                g_tourEngine, g_tourWall, g_tourEngine / g_tourWall);
    std::printf(
        "decoding alone: %.4f wall s; the tour takes %.2fx that (goal: at most 1.25x), decoding is "
        "%.0f%% "
        "of the run\n",
        g_decodeWall, g_tourWall / g_decodeWall, 100.0 * g_decodeWall / g_tourWall);
  }
  return 0;
}
