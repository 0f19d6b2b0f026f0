/*
 * Turns a sound file into one vector of interleaved floats using FFmpeg. DecodeAudioFile opens the
 * container, picks an audio stream and feeds its packets to the decoder; each decoded frame goes
 * straight through Converter, which appends to the result. At the end the decoder is emptied first
 * and the converter second, because the decoder's last frames still have to be converted. Every
 * failure it detects leaves through Fail as an exception, and the smart pointers release the
 * FFmpeg objects.
 */
#include "platform/engine/audio/audio_decoder.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include "platform/engine/media/ffmpeg_support.h"
#include "platform/engine/media/media_file_input.h"

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& reason) {
  throw AudioDecodeError(reason);
}

// The containers a sound file comes in: WAV, Ogg, MP3.
constexpr MediaContainer kSoundContainers[] = {
    {"wav", "WAV"},
    {"ogg", "Ogg"},
    {"mp3", "MP3"},
};

// Converts decoded frames to interleaved float and appends them.
class Converter {
 public:
  // The codec must already be open, since its layout, rate and sample format are read here. Input
  // and output differ only in format: AV_SAMPLE_FMT_FLT is packed, which yields interleaved
  // values, and the rate stays the same. The output vector is held by reference and must outlive
  // the converter.
  Converter(const AVCodecContext& codec, std::vector<float>& out) : out_(out) {
    channels_ = codec.ch_layout.nb_channels;
    SwrContext* raw = nullptr;
    AVChannelLayout layout;
    if (av_channel_layout_copy(&layout, &codec.ch_layout) < 0) Fail("cannot read the channels");
    const int r = swr_alloc_set_opts2(&raw, &layout, AV_SAMPLE_FMT_FLT, codec.sample_rate, &layout,
                                      codec.sample_fmt, codec.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&layout);
    // Ownership passes to swr_ before the check, so the throw below still frees the context.
    swr_.reset(raw);
    if (r < 0 || !swr_ || swr_init(swr_.get()) < 0) Fail("cannot set up the sample conversion");
  }

  void Append(const AVFrame& frame) {
    if (frame.nb_samples <= 0) return;
    const size_t at = out_.size();
    // An upper bound in sample frames, not in single values. The vector grows to that bound and is
    // trimmed to what was really written: with 2 channels, 2000 values present, room for 1152 and
    // 1000 frames converted, it grows to 4304 and shrinks to 4000.
    const int room = swr_get_out_samples(swr_.get(), frame.nb_samples);
    if (room < 0) Fail("cannot convert the samples");
    out_.resize(at + static_cast<size_t>(room) * static_cast<size_t>(channels_));
    // Taken after the resize, which may have moved the storage.
    auto* dst = reinterpret_cast<uint8_t*>(out_.data() + at);
    const int got = swr_convert(swr_.get(), &dst, room,
                                const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
    if (got < 0) Fail("cannot convert the samples (" + FfmpegErrorText(got) + ")");
    out_.resize(at + static_cast<size_t>(got) * static_cast<size_t>(channels_));
  }

  void Flush() {
    while (true) {
      const int room = 4096;
      const size_t at = out_.size();
      out_.resize(at + static_cast<size_t>(room) * static_cast<size_t>(channels_));
      auto* dst = reinterpret_cast<uint8_t*>(out_.data() + at);
      // Null input asks the resampler for what it still buffers. Blocks are fetched until one
      // yields nothing, and that last block is trimmed away completely.
      const int got = swr_convert(swr_.get(), &dst, room, nullptr, 0);
      out_.resize(at + static_cast<size_t>(got > 0 ? got : 0) * static_cast<size_t>(channels_));
      if (got <= 0) return;
    }
  }

 private:
  std::vector<float>& out_;
  int channels_ = 0;
  ResamplerPtr swr_;
};

}  // namespace

DecodedAudio DecodeAudioFile(const std::string& path) {
  QuietFfmpegLog();

  // The file alone, and only in a sound file's container.
  MediaFileInput input;
  std::string reason;
  AVFormatContext* const format = input.Open(path, kSoundContainers, "audio", reason);
  if (format == nullptr) Fail(reason);
  int r = avformat_find_stream_info(format, nullptr);
  if (r < 0) Fail("cannot read the file's streams (" + FfmpegErrorText(r) + ")");

  const AVCodec* decoder = nullptr;
  const int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
  // This code is negative as well, so it has to be tested before the general check to get its own
  // message.
  if (stream == AVERROR_DECODER_NOT_FOUND) Fail("no decoder for its audio stream");
  if (stream < 0 || decoder == nullptr) Fail("the file has no audio stream");

  CodecContextPtr codec(avcodec_alloc_context3(decoder));
  if (!codec || avcodec_parameters_to_context(codec.get(), format->streams[stream]->codecpar) < 0)
    Fail("cannot set up the audio decoder");
  codec->thread_count = 1;
  // Tells the decoder the unit of the packets' timestamps.
  codec->pkt_timebase = format->streams[stream]->time_base;
  r = avcodec_open2(codec.get(), decoder, nullptr);
  if (r < 0) Fail("cannot open the audio decoder (" + FfmpegErrorText(r) + ")");
  // Checked after opening, because a decoder may only settle these values then. Converter sizes
  // its buffers by the channel count.
  if (codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0)
    Fail("the audio stream has no sample rate or channels");

  DecodedAudio out;
  out.channels = codec->ch_layout.nb_channels;
  out.frequency = codec->sample_rate;
  Converter converter(*codec, out.data);

  PacketPtr packet(av_packet_alloc());
  FramePtr frame(av_frame_alloc());
  if (!packet || !frame) Fail("out of memory");

  auto drain = [&] {
    while (true) {
      const int got = avcodec_receive_frame(codec.get(), frame.get());
      // Neither code is an error: EAGAIN means the decoder wants another packet, EOF that it has
      // been emptied. One packet may give no frame or several, hence the loop.
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
      if (got < 0) Fail("the audio data is damaged (" + FfmpegErrorText(got) + ")");
      converter.Append(*frame);
      av_frame_unref(frame.get());
    }
  };
  while ((r = av_read_frame(format, packet.get())) >= 0) {
    if (packet->stream_index == stream) {
      const int sent = avcodec_send_packet(codec.get(), packet.get());
      // av_read_frame hands out a new reference each time, so both branches release it before the
      // next read; the decoder keeps its own reference to what it accepted.
      av_packet_unref(packet.get());
      if (sent < 0 && sent != AVERROR(EAGAIN))
        Fail("the audio data is damaged (" + FfmpegErrorText(sent) + ")");
      drain();
    } else {
      av_packet_unref(packet.get());
    }
  }
  // The loop stops on any negative result, and only end of file is a normal one.
  if (r != AVERROR_EOF) Fail("cannot read the audio data (" + FfmpegErrorText(r) + ")");
  // A null packet switches the decoder to draining, so that the following drain gets the frames it
  // was holding back.
  avcodec_send_packet(codec.get(), nullptr);
  drain();
  converter.Flush();
  if (out.data.empty()) Fail("the file holds no audio samples");
  return out;
}

}  // namespace engine
