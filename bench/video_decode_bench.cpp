// Decode benchmark of the video plug-in, in process, against its limit: a
// bare loop over the same FFmpeg calls. Both open and probe the file, decode
// every frame and convert it to RGB565 with the same converter; the plug-in
// does it as a run does, through VideoPlayerHelper into an engine texture,
// one engine frame per video frame. The two alternate, pass by pass, on the
// same clip, so that both meet the same machine load; the ratio of each pair
// counts and the median is printed.
//
// Clips: made by scripts/make-bench-clips.sh into the build folder
// (bench-media/videos/clip_{360p,720p,1080p}.mp4, 10 s at 30 fps), each with
// one decoding thread and with FFmpeg's choice.
//
// Goal: the plug-in at 0.95 of the bare loop's speed or better. It also
// prints, for the plug-in in steady state, heap allocations per frame
// (operator new, the project's code and the C++ library) and calls into
// FFmpeg's allocator (av_malloc and kin, called from FFmpeg's libraries).

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/world.h"
#include "platform/engine/render/texture.h"
#include "platform/videoplayer/decode_threads.h"
#include "platform/videoplayer/video_player_helper.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

// FFmpeg's allocator entry points, counted and passed on. The program's own
// definitions take the calls that FFmpeg's libraries make to one another.
namespace {
std::atomic<uint64_t> g_avAllocations{0};
template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace
extern "C" {
void* av_malloc(size_t size) {
  static auto real = Next<void* (*)(size_t)>("av_malloc");
  g_avAllocations.fetch_add(1, std::memory_order_relaxed);
  return real(size);
}
void* av_mallocz(size_t size) {
  static auto real = Next<void* (*)(size_t)>("av_mallocz");
  g_avAllocations.fetch_add(1, std::memory_order_relaxed);
  return real(size);
}
void* av_realloc(void* p, size_t size) {
  static auto real = Next<void* (*)(void*, size_t)>("av_realloc");
  g_avAllocations.fetch_add(1, std::memory_order_relaxed);
  return real(p, size);
}
}

namespace {

const std::string kMedia = ARVIEWER_BINARY_DIR "/bench-media";
constexpr double kClipFps = 30.0;
constexpr int kWarmupFrames = 10;  // before allocations are counted

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

struct PassResult {
  double seconds = 0.0;
  int frames = 0;
  double newPerFrame = -1.0;
  double avPerFrame = -1.0;
};

// The plug-in: load (open, probe, first frame), play on a texture, one engine
// frame per video frame until the clip's end.
PassResult PluginPass(const std::string& clip, int threads) {
  PassResult r;
  engine::PlayerOptions options;
  options.projectPath = kMedia;
  options.frameTime = 1.0 / kClipFps;
  engine::Player player(options);
  engine::World::Current().module<videoplayer::DecodeThreads>().perPlayer = threads;
  engine::Texture2D* texture =
      engine::Texture2D::Create(0, 0, engine::TextureFormat::RGB565, false);
  const auto start = Clock::now();
  videoplayer::VideoPlayerHelper helper;
  helper.SetFilename(clip);
  if (!helper.Init() || !helper.Load(clip, videoplayer::MediaKind::OnTexture, false, 0.0f)) {
    std::fprintf(stderr, "%s does not load (run scripts/make-bench-clips.sh)\n", clip.c_str());
    std::exit(1);
  }
  helper.SetVideoTextureID(texture->GetNativeTextureID());
  helper.Play(false, 0.0f);
  uint64_t version = texture->contentVersion();
  uint64_t news = 0, avs = 0;
  int counted = 0;
  while (true) {
    const uint64_t n0 = benchalloc::Count();
    const uint64_t a0 = g_avAllocations.load();
    const videoplayer::VideoStatus status = helper.UpdateVideoData();
    if (texture->contentVersion() != version) {
      version = texture->contentVersion();
      ++r.frames;
    }
    if (status != videoplayer::VideoStatus::Playing) break;
    player.Step();
    if (r.frames > kWarmupFrames) {
      news += benchalloc::Count() - n0;
      avs += g_avAllocations.load() - a0;
      ++counted;
    }
  }
  r.seconds = Since(start);
  if (counted > 0) {
    r.newPerFrame = static_cast<double>(news) / counted;
    r.avPerFrame = static_cast<double>(avs) / counted;
  }
  helper.Deinit();
  return r;
}

// The limit: FFmpeg's calls alone, the same decoder settings and converter.
PassResult BarePass(const std::string& clip, int threads) {
  PassResult r;
  const std::string path = kMedia + "/videos/" + clip;
  const auto start = Clock::now();
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0 ||
      avformat_find_stream_info(format, nullptr) < 0) {
    std::fprintf(stderr, "%s does not open\n", path.c_str());
    std::exit(1);
  }
  const AVCodec* codec = nullptr;
  const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(ctx, format->streams[stream]->codecpar);
  ctx->thread_count = threads;
  if (threads != 1) ctx->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
  avcodec_open2(ctx, codec, nullptr);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  SwsContext* sws = nullptr;
  std::vector<uint8_t> pixels;
  auto drain = [&] {
    while (avcodec_receive_frame(ctx, frame) == 0) {
      if (!sws) {
        sws = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                             frame->width, frame->height, AV_PIX_FMT_RGB565, SWS_BICUBIC, nullptr,
                             nullptr, nullptr);
        pixels.resize(static_cast<size_t>(frame->width) * frame->height * 2 + 128);
      }
      uint8_t* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
      int strides[4] = {frame->width * 2, 0, 0, 0};
      sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
      benchmark::DoNotOptimize(pixels.data());
      ++r.frames;
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == stream) avcodec_send_packet(ctx, packet);
    av_packet_unref(packet);
    drain();
  }
  avcodec_send_packet(ctx, nullptr);
  drain();
  r.seconds = Since(start);
  sws_freeContext(sws);
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&ctx);
  avformat_close_input(&format);
  return r;
}

struct Summary {
  std::string name;
  int frames = 0;
  double pluginFps = 0, bareFps = 0, ratio = 0;
  double newPerFrame = 0, avPerFrame = 0;
};
std::vector<Summary> g_summaries;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// One iteration: a pass of each, alternating which goes first.
void BM_PluginAgainstBareLoop(benchmark::State& state, std::string clip, int threads) {
  std::vector<double> ratios, plugin, bare;
  PassResult last;
  bool pluginFirst = true;
  for (auto _ : state) {
    PassResult p, b;
    if (pluginFirst) {
      p = PluginPass(clip, threads);
      b = BarePass(clip, threads);
    } else {
      b = BarePass(clip, threads);
      p = PluginPass(clip, threads);
    }
    pluginFirst = !pluginFirst;
    ratios.push_back((p.frames / p.seconds) / (b.frames / b.seconds));
    plugin.push_back(p.frames / p.seconds);
    bare.push_back(b.frames / b.seconds);
    last = p;
  }
  Summary s;
  s.name = clip + (threads == 1 ? ", 1 thread" : ", FFmpeg's threads");
  s.frames = last.frames;
  s.pluginFps = Median(plugin);
  s.bareFps = Median(bare);
  s.ratio = Median(ratios);
  s.newPerFrame = last.newPerFrame;
  s.avPerFrame = last.avPerFrame;
  state.counters["plugin_fps"] = s.pluginFps;
  state.counters["bare_fps"] = s.bareFps;
  state.counters["ratio"] = s.ratio;
  g_summaries.push_back(s);
}

void Register() {
  for (const char* clip : {"clip_360p.mp4", "clip_720p.mp4", "clip_1080p.mp4"}) {
    for (const int threads : {1, 0}) {
      const std::string name = std::string("PluginAgainstBareLoop/") + clip +
                               (threads == 1 ? "/threads:1" : "/threads:ffmpeg");
      benchmark::RegisterBenchmark(name.c_str(), BM_PluginAgainstBareLoop, clip, threads)
          ->Iterations(threads == 1 ? 6 : 8)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!std::filesystem::exists(kMedia + "/videos/clip_720p.mp4")) {
    std::fprintf(stderr, "no clips in %s/videos: run sh scripts/make-bench-clips.sh %s\n",
                 kMedia.c_str(), kMedia.c_str());
    return 1;
  }
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nplug-in (load, decode, RGB565 into the texture) against the bare FFmpeg loop\n");
  for (const Summary& s : g_summaries) {
    std::printf(
        "%-34s %4d frames: plug-in %7.1f frames/s, bare loop %7.1f frames/s; per steady frame "
        "%.2f new, %.2f av_malloc\n",
        s.name.c_str(), s.frames, s.pluginFps, s.bareFps, s.newPerFrame, s.avPerFrame);
  }
  for (const Summary& s : g_summaries) {
    std::printf("ratio decode-in-process %s: %.3f (goal >= 0.95: %s)\n", s.name.c_str(), s.ratio,
                s.ratio >= 0.95 ? "met" : "NOT met");
  }
  return 0;
}
