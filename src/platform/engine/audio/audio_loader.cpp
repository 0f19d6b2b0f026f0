/*
 * Connects audio decoding to the resource system: a file is decoded, and its samples are moved
 * into a new clip named after the last part of the resource path.
 */
#include "platform/engine/audio/audio_loader.h"

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_decoder.h"
#include "platform/engine/resources/resources.h"

namespace engine {

namespace {

Object* LoadAudioClip(const std::string& filePath, const std::string& resourcePath) {
  // A failure throws; Resources logs it with the file's name and loads nothing.
  DecodedAudio audio = DecodeAudioFile(filePath);
  // "sounds/click" gives the name "click"; a path without a slash is used whole.
  const size_t slash = resourcePath.rfind('/');
  std::string name = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
  return AudioClip::Create(std::move(name), audio.channels, audio.frequency, std::move(audio.data));
}

}  // namespace

void RegisterAudioLoader() {
  // A function-local static is initialised once, on the first call, so the extensions are
  // registered a single time.
  static const bool registered = [] {
    for (const char* ext : {".wav", ".ogg", ".mp3"}) Resources::RegisterLoader(ext, LoadAudioClip);
    return true;
  }();
  (void)registered;
}

}  // namespace engine
