#include "platform/videoplayer/video_decoder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/macros.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include "platform/engine/media/ffmpeg_support.h"

namespace videoplayer {

namespace {

// The containers a video file comes in; anything else (a playlist, a concat
// script, a still image) is refused before a demuxer reads it.
constexpr engine::MediaContainer kVideoContainers[] = {
    {"mov,mp4,m4a,3gp,3g2,mj2", "MP4/MOV"},
    {"matroska,webm", "Matroska/WebM"},
    {"avi", "AVI"},
    {"mpegts", "MPEG-TS"},
    {"mpeg", "MPEG-PS"},
    {"ogg", "Ogg"},
};

// A frame is due when its time is at most this much after the position, so
// that positions summed from frame times land on the frame they name.
constexpr double kDueSlack = 1e-6;
// A jump forward longer than this seeks the demuxer instead of decoding through.
constexpr double kForwardSeekSeconds = 5.0;
// Bytes that FFmpeg's converters may write past the end of a row (their
// vector code works in blocks of up to 32 pixels), and the narrowest frame
// whose rows are wide enough to take that spill from the row above.
constexpr int kRowSpill = 128;
constexpr int kMinSplitWidth = 64;

}  // namespace

VideoDecoder::VideoDecoder() {
  engine::QuietFfmpegLog();
}

VideoDecoder::~VideoDecoder() {
  Close();
}

void VideoDecoder::Fail(std::string& error, std::string reason) {
  error = std::move(reason);
  Close();
}

bool VideoDecoder::Open(const std::string& path, std::string& error, int threads) {
  Close();
  std::string reason;
  format_ = input_.Open(path, kVideoContainers, "a video", reason);
  if (format_ == nullptr) {
    Fail(error, reason);
    return false;
  }
  int r = avformat_find_stream_info(format_, nullptr);
  if (r < 0) {
    Fail(error, "cannot read the video's streams (" + engine::FfmpegErrorText(r) + ")");
    return false;
  }
  const AVCodec* decoder = nullptr;
  streamIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (streamIndex_ == AVERROR_DECODER_NOT_FOUND) {
    Fail(error, "no decoder for its video stream");
    return false;
  }
  if (streamIndex_ < 0 || decoder == nullptr) {
    Fail(error, "the file has no video stream");
    return false;
  }
  AVStream* stream = format_->streams[streamIndex_];

  codec_ = avcodec_alloc_context3(decoder);
  if (codec_ == nullptr || avcodec_parameters_to_context(codec_, stream->codecpar) < 0) {
    Fail(error, "cannot set up the video decoder");
    return false;
  }
  // Frame threads hold a frame or two back and slice threads split one; the
  // output is the same frames in the same order, only sooner.
  codec_->thread_count = threads < 0 ? 1 : threads;
  if (codec_->thread_count != 1) codec_->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
  codec_->pkt_timebase = stream->time_base;
  r = avcodec_open2(codec_, decoder, nullptr);
  if (r < 0) {
    Fail(error, "cannot open the video decoder (" + engine::FfmpegErrorText(r) + ")");
    return false;
  }

  timeBase_ = av_q2d(stream->time_base);
  startPts_ = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
  const AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
  frameStep_ = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 0.0;
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
    duration_ = static_cast<double>(stream->duration) * timeBase_;
  } else if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0) {
    duration_ = static_cast<double>(format_->duration) / AV_TIME_BASE;
  } else {
    Fail(error, "the video's length is unknown");
    return false;
  }

  packet_ = av_packet_alloc();
  shown_ = av_frame_alloc();
  ahead_ = av_frame_alloc();
  if (packet_ == nullptr || shown_ == nullptr || ahead_ == nullptr) {
    Fail(error, "out of memory");
    return false;
  }
  if (!DecodeNext(shown_, shownTime_)) {
    Fail(error, "no frame of the video could be decoded");
    return false;
  }
  hasShown_ = true;
  ++shownSerial_;
  seekTarget_ = -std::numeric_limits<double>::infinity();
  seekSerial_ = shownSerial_;
  width_ = shown_->width;
  height_ = shown_->height;
  if (width_ <= 0 || height_ <= 0) {
    Fail(error, "the video has no picture size");
    return false;
  }
  if (!PrepareConversion()) {
    Fail(error, "cannot convert the video's pixel format");
    return false;
  }
  return true;
}

int VideoDecoder::threadCount() const {
  return codec_ != nullptr ? std::max(1, codec_->thread_count) : 0;
}

bool VideoDecoder::PrepareConversion() {
  const auto format = static_cast<AVPixelFormat>(shown_->format);
  const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
  if (desc == nullptr) return false;
  // The tail starts on a row where the chroma rows and the converters' dither
  // pattern (which repeats every 8 rows) start anew, so that converting in two
  // parts gives the same pixels as converting the whole frame at once.
  const int tail = 8 + height_ % 8;
  const bool split = width_ >= kMinSplitWidth && height_ >= 2 * tail && desc->log2_chroma_h <= 3;
  headRows_ = split ? height_ - tail : 0;
  const int tailRows = height_ - headRows_;
  if (headRows_ > 0) {
    headSws_ = sws_getContext(width_, headRows_, format, width_, headRows_, AV_PIX_FMT_RGB565,
                              SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (headSws_ == nullptr) return false;
  }
  tailSws_ = sws_getContext(width_, tailRows, format, width_, tailRows, AV_PIX_FMT_RGB565,
                            SWS_BICUBIC, nullptr, nullptr, nullptr);
  if (tailSws_ == nullptr) return false;
  swsFormat_ = shown_->format;
  scratchStride_ = FFALIGN(width_ * 2, 64) + kRowSpill;
  scratch_.assign(static_cast<size_t>(scratchStride_) * static_cast<size_t>(tailRows), 0);
  return true;
}

void VideoDecoder::Close() {
  sws_freeContext(headSws_);
  sws_freeContext(tailSws_);
  sws_freeContext(otherSws_);
  headSws_ = nullptr;
  tailSws_ = nullptr;
  otherSws_ = nullptr;
  headRows_ = 0;
  scratchStride_ = 0;
  scratch_.clear();
  scratch_.shrink_to_fit();
  av_frame_free(&shown_);
  av_frame_free(&ahead_);
  av_packet_free(&packet_);
  avcodec_free_context(&codec_);
  input_.Close();  // the demuxer and the file
  format_ = nullptr;
  swsFormat_ = -1;
  streamIndex_ = -1;
  timeBase_ = 0.0;
  startPts_ = 0;
  frameStep_ = 0.0;
  width_ = 0;
  height_ = 0;
  duration_ = 0.0;
  hasShown_ = false;
  hasAhead_ = false;
  shownTime_ = -1.0;
  aheadTime_ = -1.0;
  lastDecodedTime_ = -1.0;
  demuxEnded_ = false;
  decoderEnded_ = false;
}

double VideoDecoder::FrameTime(const AVFrame* frame) const {
  int64_t ts = frame->best_effort_timestamp;
  if (ts == AV_NOPTS_VALUE) ts = frame->pts;
  if (ts == AV_NOPTS_VALUE) return lastDecodedTime_ < 0.0 ? 0.0 : lastDecodedTime_ + frameStep_;
  return static_cast<double>(ts - startPts_) * timeBase_;
}

bool VideoDecoder::DecodeNext(AVFrame* into, double& time) {
  av_frame_unref(into);
  while (!decoderEnded_) {
    int r = avcodec_receive_frame(codec_, into);
    if (r == 0) {
      time = FrameTime(into);
      lastDecodedTime_ = time;
      return true;
    }
    if (r != AVERROR(EAGAIN) || demuxEnded_) {
      // The end of the stream, or a decoder error that nothing more can follow.
      decoderEnded_ = true;
      break;
    }
    r = av_read_frame(format_, packet_);
    if (r < 0) {
      // End of input (or a read error): drain what the decoder still holds.
      demuxEnded_ = true;
      avcodec_send_packet(codec_, nullptr);
      continue;
    }
    // A damaged packet is refused by the decoder and skipped.
    if (packet_->stream_index == streamIndex_) avcodec_send_packet(codec_, packet_);
    av_packet_unref(packet_);
  }
  return false;
}

void VideoDecoder::SeekBefore(double seconds) {
  const double clamped = seconds < 0.0 ? 0.0 : seconds;
  const int64_t ts = startPts_ + static_cast<int64_t>(clamped / timeBase_);
  if (av_seek_frame(format_, streamIndex_, ts, AVSEEK_FLAG_BACKWARD) < 0) {
    av_seek_frame(format_, streamIndex_, startPts_, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
  }
  avcodec_flush_buffers(codec_);
  av_frame_unref(shown_);
  av_frame_unref(ahead_);
  hasShown_ = false;
  hasAhead_ = false;
  demuxEnded_ = false;
  decoderEnded_ = false;
  lastDecodedTime_ = -1.0;
}

void VideoDecoder::ShowFrameAt(double seconds) {
  if (!isOpen()) return;
  const double due = seconds + kDueSlack;
  bool seek = false;
  if (hasShown_ && due < shownTime_) {
    // Going back: restart from the keyframe before the position, unless the
    // frame on show is what the last seek (or the opening) gave for an
    // earlier position, so that no earlier frame can be had.
    seek = !(shownSerial_ == seekSerial_ && seconds >= seekTarget_);
  } else if (hasShown_ && due > shownTime_ + kForwardSeekSeconds) {
    seek = true;  // far ahead: skipping to the keyframe is quicker than decoding through
  }
  if (seek) SeekBefore(seconds);
  if (!hasShown_) {
    if (!DecodeNext(shown_, shownTime_)) {
      // Nothing after the seek point: start over from the beginning.
      SeekBefore(0.0);
      if (!DecodeNext(shown_, shownTime_)) return;
    }
    hasShown_ = true;
    ++shownSerial_;
  }
  while (true) {
    if (!hasAhead_) {
      if (!DecodeNext(ahead_, aheadTime_)) break;
      hasAhead_ = true;
    }
    if (aheadTime_ > due) break;
    std::swap(shown_, ahead_);
    shownTime_ = aheadTime_;
    hasAhead_ = false;
    ++shownSerial_;
  }
  if (seek) {
    seekTarget_ = seconds;
    seekSerial_ = shownSerial_;
  }
}

bool VideoDecoder::ConvertShownFrame(uint8_t* dst, int stride) {
  if (!hasShown_ || dst == nullptr || stride < width_ * 2) return false;
  const size_t rowBytes = static_cast<size_t>(width_) * 2;
  if (shown_->format != swsFormat_ || shown_->width != width_ || shown_->height != height_) {
    // A stream that changes its size or format midway is scaled to the size
    // it opened with, whole, through the scratch buffer.
    otherSws_ = sws_getCachedContext(otherSws_, shown_->width, shown_->height,
                                     static_cast<AVPixelFormat>(shown_->format), width_, height_,
                                     AV_PIX_FMT_RGB565, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (otherSws_ == nullptr) return false;
    const size_t needed = static_cast<size_t>(scratchStride_) * static_cast<size_t>(height_);
    if (scratch_.size() < needed) scratch_.resize(needed);
    uint8_t* planes[4] = {scratch_.data(), nullptr, nullptr, nullptr};
    int strides[4] = {scratchStride_, 0, 0, 0};
    sws_scale(otherSws_, shown_->data, shown_->linesize, 0, shown_->height, planes, strides);
    for (int row = 0; row < height_; ++row)
      std::memcpy(dst + static_cast<size_t>(row) * stride,
                  scratch_.data() + static_cast<size_t>(row) * scratchStride_, rowBytes);
    return true;
  }

  if (headRows_ > 0) {
    uint8_t* planes[4] = {dst, nullptr, nullptr, nullptr};
    int strides[4] = {stride, 0, 0, 0};
    sws_scale(headSws_, shown_->data, shown_->linesize, 0, headRows_, planes, strides);
  }
  // The tail's source planes start at the head's end (chroma planes at their own rows).
  const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(swsFormat_));
  const uint8_t* source[4] = {};
  for (int plane = 0; plane < 4 && shown_->data[plane] != nullptr; ++plane) {
    const int shift = (plane == 1 || plane == 2) ? desc->log2_chroma_h : 0;
    source[plane] =
        shown_->data[plane] + static_cast<ptrdiff_t>(headRows_ >> shift) * shown_->linesize[plane];
  }
  const int tailRows = height_ - headRows_;
  uint8_t* planes[4] = {scratch_.data(), nullptr, nullptr, nullptr};
  int strides[4] = {scratchStride_, 0, 0, 0};
  sws_scale(tailSws_, source, shown_->linesize, 0, tailRows, planes, strides);
  for (int row = 0; row < tailRows; ++row)
    std::memcpy(dst + static_cast<size_t>(headRows_ + row) * stride,
                scratch_.data() + static_cast<size_t>(row) * scratchStride_, rowBytes);
  return true;
}

}  // namespace videoplayer
