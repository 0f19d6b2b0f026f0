#pragma once
// The resource loader for audio files (".wav", ".ogg", ".mp3").

namespace engine {

// Registers the loader with Resources; calling it again changes nothing.
void RegisterAudioLoader();

}  // namespace engine
