/*
 * Models playback as a list of voices with start and end times on the engine clock. Play and
 * PlayOneShot add a voice, trace it and hand the source to the AudioSystem, whose tick calls
 * ExpireVoices to remove and trace finished ones. Stop and OnDisable clear the list at once. A
 * voice copies volume, loop state and clip name when it starts, so later changes to the source
 * reach it only where a setter passes them on, as set_loop does.
 */
#include "platform/engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/audio/audio_system.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/time.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/scene/scene_types.h"

namespace engine {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
}

void AudioSource::set_loop(bool value) {
  if (loop_ == value) return;
  loop_ = value;
  const double now = Time::timeAsDouble();
  for (Voice& v : voices_) {
    if (v.oneShot) continue;
    const double length = v.end - v.start;
    if (value) {
      // Start and end keep describing the first pass; the number of passes is worked out from them
      // when looping is turned off.
      v.looping = true;
    } else if (v.looping) {
      // The pass under way ends at its own end.
      v.looping = false;
      const double played = now - v.start;
      const double passes = length > 0.0 ? std::floor(played / length) : 0.0;
      // With a length of 2, a start at 10 and now at 15.5, two passes are complete; the voice
      // moves to 14 .. 16 and ends at 16.
      v.start += passes * length;
      v.end = v.start + length;
    }
  }
}

void AudioSource::set_volume(float value) {
  // Affects voices started later; those already playing keep the volume they copied.
  volume_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::Record(const char* op, nlohmann::json fields) const {
  fields["op"] = op;
  fields["source"] = gameObject() ? gameObject()->name() : std::string();
  Trace::Emit("audio", std::move(fields));
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("AudioSource: cannot play a disabled audio source (" + name() + ")");
    return;
  }
  AudioClip* c = clip_.lock();
  if (!c) return;  // nothing to play
  const double now = Time::timeAsDouble();
  // Play restarts the clip; one-shots go on.
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.oneShot; }),
      voices_.end());
  // The voice replaced here leaves no Stop or End record; the new Play record is the only sign of
  // the restart.
  voices_.push_back({c, c->name(), now, now + c->lengthAsDouble(), volume_, false, loop_});
  Record(
      "Play",
      {{"clip", c->name()}, {"volume", volume_}, {"loop", loop_}, {"length", c->lengthAsDouble()}});
  // The audio system forgets a source once it has no voices, so each start has to register it
  // again.
  AudioSystem::Current().Watch(this);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    Debug::LogWarning("AudioSource: PlayOneShot was called with no audio clip (" + name() + ")");
    return;
  }
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("AudioSource: cannot play a disabled audio source (" + name() + ")");
    return;
  }
  const double now = Time::timeAsDouble();
  const float volume = volume_ * volumeScale;
  voices_.push_back(
      {oneShot, oneShot->name(), now, now + oneShot->lengthAsDouble(), volume, true, false});
  Record("PlayOneShot",
         {{"clip", oneShot->name()}, {"volume", volume}, {"length", oneShot->lengthAsDouble()}});
  AudioSystem::Current().Watch(this);
}

void AudioSource::StopAll(const char* reason) {
  // Stopping or disabling an idle source leaves no record. Otherwise one record covers all its
  // voices.
  if (voices_.empty()) return;
  voices_.clear();
  Record("Stop", {{"reason", reason}});
}

void AudioSource::Stop() {
  StopAll("stopped");
}

void AudioSource::OnDisable() {
  StopAll("disabled");
}

bool AudioSource::isPlaying() const {
  // Asks the clock rather than the list, so a voice whose time is over no longer counts even
  // before ExpireVoices has removed it.
  const double now = Time::timeAsDouble();
  for (const Voice& v : voices_)
    if (v.looping || now < v.end) return true;
  return false;
}

bool AudioSource::ExpireVoices(double now) {
  for (size_t i = 0; i < voices_.size();) {
    const Voice& v = voices_[i];
    if (!v.looping && now >= v.end) {
      // Copied because v refers into the vector and the erase invalidates it. The voice is removed
      // before it is traced, so code reached by the trace sees the list without it. The index
      // stays put, as the next voice has moved into this place.
      const std::string clipName = v.clipName;
      const bool oneShot = v.oneShot;
      voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
      Record("End", {{"clip", clipName}, {"oneShot", oneShot}});
    } else {
      ++i;
    }
  }
  return !voices_.empty();
}

void AudioSource::RegisterFields(ComponentRegistry& registry) {
  // Clip, loop and volume are written through their setters, so a volume from a scene file is
  // clamped as well.
  registry.Register<AudioSource>("AudioSource")
      .Property<bool>("enabled", &AudioSource::enabled, &AudioSource::set_enabled)
      .Property<Ref<AudioClip>>(
          "clip", [](const AudioSource& a) { return Ref<AudioClip>(a.clip()); },
          [](AudioSource& a, Ref<AudioClip> v) { a.set_clip(v.lock()); })
      .Property<bool>("loop", &AudioSource::loop, &AudioSource::set_loop)
      .Property<float>("volume", &AudioSource::volume, &AudioSource::set_volume);
}

}  // namespace engine
