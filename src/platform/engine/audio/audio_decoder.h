#pragma once
// Decodes a whole audio file (WAV, Ogg or MP3, read through our own I/O on the
// file alone: engine::MediaFileInput) into interleaved float samples at the
// file's own rate and channel count.

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct DecodedAudio {
  int channels = 0;
  int frequency = 0;
  std::vector<float> data;  // interleaved, channels values per sample frame
};

class AudioDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws AudioDecodeError with the reason (no audio stream, no decoder, no
// samples, ...).
DecodedAudio DecodeAudioFile(const std::string& path);

}  // namespace engine
