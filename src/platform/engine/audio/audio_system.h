#pragma once
// The run's audio module (a module of the engine World): the sources that
// play something, so that each voice's end is traced in the first frame
// whose engine time has reached it (at the start of the frame, before Start
// and Update).

#include <vector>

#include "platform/engine/core/object.h"

namespace engine {

class AudioSource;

class AudioSystem {
 public:
  AudioSystem() = default;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The current run's module.
  static AudioSystem& Current();

  // A source started a voice; it is watched until it has none.
  void Watch(AudioSource* source);
  // Ends the voices that are over; run by the frame hook.
  void Tick(double now);

 private:
  std::vector<Ref<AudioSource>> playing_;
  bool hooked_ = false;
};

}  // namespace engine
