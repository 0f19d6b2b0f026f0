// The video plug-in's open: the input is a video file, opened by the decoder
// as a load would, then a few frames picked and converted as playback on a
// texture would.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/videoplayer/video_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile("videos/fuzz.mp4", fuzz::AsText(data, size));
  videoplayer::VideoDecoder decoder;
  std::string error;
  if (!decoder.Open(fuzz::ScratchProject() + "/videos/fuzz.mp4", error)) return 0;
  std::vector<uint8_t> pixels(static_cast<size_t>(decoder.width()) * decoder.height() * 2);
  for (double at : {0.0, decoder.duration() / 2, decoder.duration() + 1.0, 0.1}) {
    decoder.ShowFrameAt(at);
    decoder.ConvertShownFrame(pixels.data(), decoder.width() * 2);
  }
  return 0;
}
