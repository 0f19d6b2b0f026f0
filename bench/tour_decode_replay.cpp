// The video decoding of a run, replayed alone, as a process of its own: the
// same files opened, the same stretches of video decoded and converted to
// RGB565 frame by frame, read from the trace of that run, with the threads
// that the run's players would be given. scripts/bench.sh times the demo
// tour as the `arviewer run` process beside this one: everything the tour
// takes beyond it is the engine's, the viewer's and the process's overhead.
//
// Usage: tour_decode_replay TRACE PROJECT [FPS]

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

#include "platform/videoplayer/decode_threads.h"
#include "platform/videoplayer/video_decoder.h"

namespace {

std::string g_project;
double g_fps = 60.0;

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
      s.file = g_project + "/videos/" + r.value("fileName", r.value("player", ""));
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

// Replays the decoding; returns the frames converted.
long ReplayDecoding(const TourWork& work, std::vector<uint8_t>& pixels) {
  std::map<int, std::unique_ptr<videoplayer::VideoDecoder>> decoders;
  std::map<int, videoplayer::DecodeThreads::Lease> leases;
  videoplayer::DecodeThreads threads;  // as a run's players share them
  long converted = 0;
  for (const DecodeStep& s : work.steps) {
    if (s.kind == DecodeStep::Kind::Open) {
      decoders.erase(s.id);
      leases.erase(s.id);
      auto d = std::make_unique<videoplayer::VideoDecoder>();
      videoplayer::DecodeThreads::Lease lease = threads.Acquire();
      std::string error;
      if (!d->Open(s.file, error, lease.threads())) {
        std::fprintf(stderr, "%s: %s\n", s.file.c_str(), error.c_str());
        std::exit(1);
      }
      decoders[s.id] = std::move(d);
      leases[s.id] = std::move(lease);
      continue;
    }
    videoplayer::VideoDecoder* d = decoders[s.id].get();
    if (!d) continue;
    pixels.resize(static_cast<size_t>(d->width()) * static_cast<size_t>(d->height()) * 2);
    uint64_t drawn = 0;
    bool first = true;
    for (int f = 0; f < s.frames; ++f) {
      d->ShowFrameAt(std::min(s.from + f / g_fps, d->duration()));
      if (!first && d->shownFrameSerial() == drawn) continue;
      first = false;
      d->ConvertShownFrame(pixels.data(), d->width() * 2);
      drawn = d->shownFrameSerial();
      ++converted;
    }
  }
  return converted;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: tour_decode_replay TRACE PROJECT [FPS]\n");
    return 2;
  }
  g_project = argv[2];
  if (argc == 4) g_fps = std::atof(argv[3]);
  const TourWork work = WorkFromTrace(argv[1]);
  std::vector<uint8_t> pixels;
  const long frames = ReplayDecoding(work, pixels);
  std::printf("%ld frames converted; the run lasted %.3f engine s\n", frames, work.engineSeconds);
  return 0;
}
