#pragma once
// A source that plays audio clips, timed by the engine clock. Headless runs
// play no sound: a source keeps what it plays and for how long, and each
// start and stop is traced (kind "audio").
//
// `Play` plays `clip` from its start (again, if it was playing); `isPlaying`
// holds from then until the clip's length has passed in engine time, or until
// `Stop` while `loop` is set. `PlayOneShot` plays a clip once beside whatever
// plays, without changing `clip`; one-shots may overlap, and `isPlaying`
// holds while any of them lasts. `Stop` ends everything the source plays. A
// source that is disabled, or whose object is deactivated or destroyed, stops.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/mono_behaviour.h"

namespace engine {

class ComponentRegistry;

class AudioSource final : public MonoBehaviour {
 public:
  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  AudioClip* clip() const { return clip_.lock(); }
  void set_clip(AudioClip* value) { clip_ = value; }
  bool loop() const { return loop_; }
  // Turning the loop off while the clip plays lets the current pass finish.
  void set_loop(bool value);
  float volume() const { return volume_; }
  // Clamped to 0 .. 1.
  void set_volume(float value);

  void Play();
  void Stop();
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
  bool isPlaying() const;

  void OnDisable() override;

  // What the source plays now, for tests and the renderer's sound-less log.
  struct Voice {
    Ref<AudioClip> clip;
    std::string clipName;
    double start = 0.0;
    double end = 0.0;  // engine time at which it ends (ignored while looping)
    float volume = 1.0f;
    bool oneShot = false;
    bool looping = false;
  };
  const std::vector<Voice>& voices() const { return voices_; }

  // Called once per frame by the audio module: ends the voices whose time is
  // over (each traced), returns true while any voice remains.
  bool ExpireVoices(double now);

 private:
  void StopAll(const char* reason);
  void Record(const char* op, nlohmann::json fields) const;

  Ref<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  std::vector<Voice> voices_;
};

}  // namespace engine
