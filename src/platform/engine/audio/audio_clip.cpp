/*
 * Builds clips from interleaved samples and derives their length from frame count and rate. Create
 * finishes its checks before it registers an object, so rejected input leaves no clip behind.
 */
#include "platform/engine/audio/audio_clip.h"

#include <limits>
#include <memory>
#include <stdexcept>

namespace engine {

AudioClip* AudioClip::Create(std::string name, int channels, int frequency,
                             std::vector<float> data) {
  if (channels < 1) throw std::invalid_argument("an audio clip needs at least one channel");
  if (frequency < 1) throw std::invalid_argument("an audio clip needs a frequency above 0");
  // Multiplying the quotient back exposes a remainder: 7 values in 2 channels give 3 frames, which
  // account for only 6 values, so the data is refused.
  const size_t perChannel = data.size() / static_cast<size_t>(channels);
  if (perChannel * static_cast<size_t>(channels) != data.size()) {
    throw std::invalid_argument("an audio clip's data must be whole sample frames");
  }
  if (perChannel > static_cast<size_t>(std::numeric_limits<int>::max())) {
    throw std::invalid_argument("an audio clip is too long");
  }
  // Ownership moves to the current registry; the caller receives a plain pointer.
  auto* clip = ObjectRegistry::Current().Adopt(std::make_unique<AudioClip>());
  clip->set_name(std::move(name));
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->samples_ = static_cast<int>(perChannel);
  clip->data_ = std::move(data);
  return clip;
}

double AudioClip::lengthAsDouble() const {
  return static_cast<double>(samples_) / static_cast<double>(frequency_);
}

float AudioClip::length() const {
  return static_cast<float>(lengthAsDouble());
}

}  // namespace engine
