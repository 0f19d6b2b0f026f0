#pragma once
// An audio clip: decoded samples, interleaved float in [-1, 1]. Loaded as a
// resource from a WAV, OGG or MP3 file (resources/sounds/click.wav is
// "sounds/click"); its length comes from its samples.

#include <string>
#include <vector>

#include "platform/engine/core/object.h"

namespace engine {

class AudioClip final : public Object {
 public:
  // A new clip asset; `data` holds samples × channels values, interleaved.
  // Throws std::invalid_argument for a channel count or frequency below 1 or
  // data that is not a whole number of sample frames.
  static AudioClip* Create(std::string name, int channels, int frequency, std::vector<float> data);

  int channels() const { return channels_; }
  // Sample frames per second.
  int frequency() const { return frequency_; }
  // Sample frames (one value per channel each).
  int samples() const { return samples_; }
  // Seconds: samples / frequency.
  float length() const;
  double lengthAsDouble() const;
  const std::vector<float>& data() const { return data_; }
  std::string typeName() const override { return "AudioClip"; }

 private:
  int channels_ = 1;
  int frequency_ = 44100;
  int samples_ = 0;
  std::vector<float> data_;
};

}  // namespace engine
