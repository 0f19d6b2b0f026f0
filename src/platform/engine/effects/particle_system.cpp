#include "platform/engine/effects/particle_system.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/trace.h"

namespace engine {

void ParticleSystem::SetPlaying(bool playing) {
  if (playing_ == playing) return;
  playing_ = playing;
  const Vector3 p = transform() ? transform()->position() : Vector3::zero();
  Trace::Emit("particles", {{"object", gameObject() ? gameObject()->name() : std::string()},
                            {"op", playing ? "play" : "stop"},
                            {"position", {p.x, p.y, p.z}}});
}

void ParticleSystem::Play(bool withChildren) {
  // This system first, then the ones below it, depth first.
  SetPlaying(true);
  if (!withChildren || !gameObject()) return;
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
    if (ps != this) ps->SetPlaying(true);
}

void ParticleSystem::Stop(bool withChildren) {
  SetPlaying(false);
  if (!withChildren || !gameObject()) return;
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
    if (ps != this) ps->SetPlaying(false);
}

}  // namespace engine
