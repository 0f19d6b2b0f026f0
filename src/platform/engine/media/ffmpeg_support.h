#pragma once
// What every user of FFmpeg here shares: its error codes as text, its own log
// kept quiet, and owning pointers for its objects.

#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine {

// An FFmpeg error code as FFmpeg words it.
std::string FfmpegErrorText(int code);

// FFmpeg writes its own complaints to stderr; the engine reports failures
// through its log instead, with the file and the reason. Called before any
// decoding; only the first call does anything.
void QuietFfmpegLog();

struct FfmpegFreer {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
  void operator()(AVPacket* p) const { av_packet_free(&p); }
  void operator()(AVFrame* f) const { av_frame_free(&f); }
  void operator()(SwsContext* s) const { sws_freeContext(s); }
  void operator()(SwrContext* s) const { swr_free(&s); }
};
using CodecContextPtr = std::unique_ptr<AVCodecContext, FfmpegFreer>;
using PacketPtr = std::unique_ptr<AVPacket, FfmpegFreer>;
using FramePtr = std::unique_ptr<AVFrame, FfmpegFreer>;
using ScalerPtr = std::unique_ptr<SwsContext, FfmpegFreer>;
using ResamplerPtr = std::unique_ptr<SwrContext, FfmpegFreer>;

}  // namespace engine
