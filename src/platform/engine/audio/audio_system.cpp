#include "platform/engine/audio/audio_system.h"

#include <algorithm>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/world.h"

namespace engine {

AudioSystem& AudioSystem::Current() {
  return World::Current().module<AudioSystem>();
}

void AudioSystem::Watch(AudioSource* source) {
  if (!hooked_) {
    hooked_ = true;
    // The hook goes with the player, before its world and this module.
    Player::Current().AddFrameHook(FramePhase::FrameStart, this,
                                   [this] { Tick(Player::Current().time()); });
  }
  for (const Ref<AudioSource>& r : playing_)
    if (r.lock() == source) return;
  playing_.push_back(source);
}

void AudioSystem::Tick(double now) {
  if (playing_.empty()) return;
  // A snapshot: an ending voice's trace may reach code that plays another.
  std::vector<Ref<AudioSource>> snapshot = playing_;
  for (const Ref<AudioSource>& r : snapshot)
    if (AudioSource* s = r.lock()) s->ExpireVoices(now);
  playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                [](const Ref<AudioSource>& r) {
                                  AudioSource* s = r.lock();
                                  return !s || s->voices().empty();
                                }),
                 playing_.end());
}

}  // namespace engine
