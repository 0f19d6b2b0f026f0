#pragma once
// The decoder behind a native video player: demuxes and decodes the video
// stream of one local file with FFmpeg (the file alone, in a video container:
// engine::MediaFileInput) and converts the frame on show to RGB565. It
// decodes on one thread or on several (FFmpeg's frame and slice threads); the
// frames are the same either way, bit for bit, since every frame is picked by
// its presentation time and the codecs decode exactly.
//
// Frames are picked by presentation time: at a position p the frame on show
// is the newest one whose time is at or before p. Moving forward decodes on;
// moving back seeks the demuxer to the keyframe before p and decodes forward.
// Frames, the packet and the conversion context are made once at Open and
// reused, so stepping through a video allocates nothing on our side.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/media/media_file_input.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace videoplayer {

class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Opens the file and decodes its first frame, which goes on show. `threads`
  // is the decoder's thread count: 1 decodes on the calling thread, 0 lets
  // FFmpeg choose by the machine's processors. On failure returns false with
  // a short reason in `error` and holds nothing.
  bool Open(const std::string& path, std::string& error, int threads = 1);
  void Close();
  bool isOpen() const { return format_ != nullptr; }

  // The threads the open decoder decodes on (1: the calling thread only).
  int threadCount() const;
  int width() const { return width_; }
  int height() const { return height_; }
  // Seconds; the end of the last frame.
  double duration() const { return duration_; }

  // Puts on show the newest frame at or before `seconds` (the first frame when
  // `seconds` lies before it, the last one past the end).
  void ShowFrameAt(double seconds);
  // Presentation time of the frame on show, in seconds from the start.
  double shownFrameTime() const { return shownTime_; }
  // Changes whenever another frame goes on show.
  uint64_t shownFrameSerial() const { return shownSerial_; }

  // Converts the frame on show into `dst`: height() rows of `stride` bytes,
  // top row first, one little-endian 16-bit RGB565 value per pixel.
  bool ConvertShownFrame(uint8_t* dst, int stride);

 private:
  // Decodes the next frame of the stream into `into`; false at the end of the
  // stream or on a decoding error that ends it.
  bool DecodeNext(AVFrame* into, double& time);
  double FrameTime(const AVFrame* frame) const;
  // Seeks the demuxer to the keyframe at or before `seconds`; nothing on show after it.
  void SeekBefore(double seconds);
  void Fail(std::string& error, std::string reason);
  bool PrepareConversion();

  engine::MediaFileInput input_;       // the file, read through our own I/O only
  AVFormatContext* format_ = nullptr;  // input_'s demuxer
  AVCodecContext* codec_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* shown_ = nullptr;  // the frame on show
  AVFrame* ahead_ = nullptr;  // the next frame, decoded but not yet due
  // Conversion. FFmpeg's converters may write a few bytes past the end of a
  // row, so the frame is converted in two parts: the head rows straight into
  // the destination (a row's spill lands in the next row, rewritten after),
  // the last rows into a padded scratch buffer and copied from there.
  SwsContext* headSws_ = nullptr;   // the first headRows_ rows; none when headRows_ is 0
  SwsContext* tailSws_ = nullptr;   // the remaining rows
  SwsContext* otherSws_ = nullptr;  // frames whose size or format differ from the first
  int swsFormat_ = -1;              // source pixel format of the head and tail conversions
  int headRows_ = 0;
  int scratchStride_ = 0;
  std::vector<uint8_t> scratch_;
  int streamIndex_ = -1;
  double timeBase_ = 0.0;   // seconds per stream tick
  int64_t startPts_ = 0;    // stream ticks of the stream's start
  double frameStep_ = 0.0;  // nominal seconds between frames
  int width_ = 0;
  int height_ = 0;
  double duration_ = 0.0;

  bool hasShown_ = false;
  bool hasAhead_ = false;
  double shownTime_ = -1.0;
  double aheadTime_ = -1.0;
  double lastDecodedTime_ = -1.0;
  uint64_t shownSerial_ = 0;
  // The position of the last seek back and the serial of the frame it showed.
  double seekTarget_ = 0.0;
  uint64_t seekSerial_ = 0;
  bool demuxEnded_ = false;    // end of input reached, decoder sent its flush
  bool decoderEnded_ = false;  // the decoder gave its last frame
};

}  // namespace videoplayer
