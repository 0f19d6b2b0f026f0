#include "platform/engine/resources/jpeg_decoder.h"

#include <cstring>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include "platform/engine/media/ffmpeg_support.h"

namespace engine {

namespace {

unsigned At(std::string_view bytes, size_t i) {
  return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
}

// The start-of-frame markers (C0-CF but for the table markers C4, C8, CC).
bool IsFrameHeader(unsigned marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// JPEG's YUV is full range; FFmpeg marks that with its "J" formats, which the
// scaler wants as the plain format plus a full-range flag.
AVPixelFormat PlainFormat(AVPixelFormat format) {
  switch (format) {
    case AV_PIX_FMT_YUVJ420P:
      return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
      return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
      return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P:
      return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P:
      return AV_PIX_FMT_YUV411P;
    default:
      return format;
  }
}

// The decoder's pictures start zeroed: what a damaged file leaves undecoded
// is black, the same on every run, never old memory.
int ZeroedBuffer(AVCodecContext* context, AVFrame* frame, int flags) {
  const int err = avcodec_default_get_buffer2(context, frame, flags);
  if (err < 0) return err;
  for (AVBufferRef* buffer : frame->buf)
    if (buffer) std::memset(buffer->data, 0, buffer->size);
  return 0;
}

// Where the file goes on after its start marker (FF, any FF fill bytes,
// D8); 0 when it does not start with one.
size_t AfterStartMarker(std::string_view bytes) {
  if (At(bytes, 0) != 0xFF) return 0;
  size_t i = 1;
  while (i < bytes.size() && At(bytes, i) == 0xFF) ++i;
  return At(bytes, i) == 0xD8 ? i + 1 : 0;
}

}  // namespace

bool IsJpeg(std::string_view bytes) {
  return AfterStartMarker(bytes) != 0;
}

std::string ReadJpegSize(std::string_view bytes, int& width, int& height) {
  const char* const noFrame = "a corrupt JPEG (no frame header)";
  size_t at = AfterStartMarker(bytes);
  if (at == 0) return noFrame;
  bool frame = false;
  // Segment by segment: FF, fill bytes, the marker, then (for most markers) a
  // two-byte length that counts itself. The frame header comes before the
  // first scan.
  while (at < bytes.size()) {
    if (At(bytes, at) != 0xFF) break;
    while (at < bytes.size() && At(bytes, at) == 0xFF) ++at;
    const unsigned marker = At(bytes, at++);
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0xD9) break;                                           // the end
    if (marker == 0xDA) return frame ? "" : noFrame;
    const size_t length = (At(bytes, at) << 8) | At(bytes, at + 1);
    if (length < 2) break;
    if (IsFrameHeader(marker) && !frame) {
      if (at + 7 > bytes.size()) break;
      height = static_cast<int>((At(bytes, at + 3) << 8) | At(bytes, at + 4));
      width = static_cast<int>((At(bytes, at + 5) << 8) | At(bytes, at + 6));
      frame = true;
    }
    at += length;
  }
  return frame ? "a corrupt JPEG (no image data)" : noFrame;
}

std::string DecodeJpeg(std::string_view bytes, int64_t maxPixels, int& width, int& height,
                       std::vector<uint8_t>& rgba) {
  QuietFfmpegLog();

  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
  if (!codec) return "no JPEG decoder in this build of FFmpeg";
  CodecContextPtr context(avcodec_alloc_context3(codec));
  if (!context) return "out of memory";
  context->thread_count = 1;
  context->max_pixels = maxPixels;
  context->get_buffer2 = ZeroedBuffer;
  if (const int err = avcodec_open2(context.get(), codec, nullptr); err < 0)
    return "cannot open the JPEG decoder (" + FfmpegErrorText(err) + ")";

  // The whole file is one packet; the decoder wants zeroed padding after it.
  PacketPtr packet(av_packet_alloc());
  if (!packet || bytes.size() > static_cast<size_t>(INT32_MAX - AV_INPUT_BUFFER_PADDING_SIZE) ||
      av_new_packet(packet.get(), static_cast<int>(bytes.size())) < 0)
    return "out of memory";
  std::memcpy(packet->data, bytes.data(), bytes.size());

  FramePtr frame(av_frame_alloc());
  if (!frame) return "out of memory";
  int err = avcodec_send_packet(context.get(), packet.get());
  if (err < 0) return "a corrupt JPEG (" + FfmpegErrorText(err) + ")";
  avcodec_send_packet(context.get(), nullptr);
  err = avcodec_receive_frame(context.get(), frame.get());
  if (err == AVERROR_EOF || err == AVERROR(EAGAIN)) return "a corrupt JPEG (no picture in it)";
  if (err < 0) return "a corrupt JPEG (" + FfmpegErrorText(err) + ")";
  if (frame->width <= 0 || frame->height <= 0 ||
      static_cast<int64_t>(frame->width) * frame->height > maxPixels)
    return "a corrupt JPEG (a picture of " + std::to_string(frame->width) + "x" +
           std::to_string(frame->height) + " pixels)";

  const auto source = static_cast<AVPixelFormat>(frame->format);
  const AVPixelFormat plain = PlainFormat(source);
  const bool fullRange = plain != source || frame->color_range == AVCOL_RANGE_JPEG;
  ScalerPtr scaler(sws_getContext(
      frame->width, frame->height, plain, frame->width, frame->height, AV_PIX_FMT_RGBA,
      SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr));
  if (!scaler) {
    const char* name = av_get_pix_fmt_name(source);
    return std::string("a JPEG in a colour format that cannot be shown (") +
           (name ? name : "unknown") + ")";
  }
  const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
  sws_setColorspaceDetails(scaler.get(), coefficients, fullRange ? 1 : 0, coefficients, 1, 0,
                           1 << 16, 1 << 16);

  width = frame->width;
  height = frame->height;
  rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
  uint8_t* const planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
  const int strides[4] = {width * 4, 0, 0, 0};
  sws_scale(scaler.get(), frame->data, frame->linesize, 0, height, planes, strides);
  return "";
}

}  // namespace engine
