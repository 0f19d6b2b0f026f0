/*
 * Switches a particle system between playing and stopped, passing each request through SetPlaying,
 * which traces real changes only, first for this system and then for those below its game object.
 */
#include "platform/engine/effects/particle_system.h"

#include <cmath>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/scene/scene_types.h"

namespace engine {

namespace {
// Positions in the trace to 4 decimals, so they read as the scene meant them.
double Rounded(float v) {
  const double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
  // Rounding -0.00001 gives negative zero; this turns it into plain 0.0, so a trace has no signed
  // zeros.
  return r == 0.0 ? 0.0 : r;
}
}  // namespace

void ParticleSystem::SetPlaying(bool playing) {
  // No change means no record, so calling Play twice in a row traces one "play".
  if (playing_ == playing) return;
  playing_ = playing;
  const Vector3 p = transform() ? transform()->position() : Vector3::zero();
  Trace::Emit("particles", {{"object", gameObject() ? gameObject()->name() : std::string()},
                            {"op", playing ? "play" : "stop"},
                            {"position", {Rounded(p.x), Rounded(p.y), Rounded(p.z)}}});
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

// playing_ is not registered, so a system read from a scene file is stopped until something calls
// Play.
void ParticleSystem::RegisterFields(ComponentRegistry& registry) {
  registry.Register<ParticleSystem>("ParticleSystem")
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startSize", &ParticleSystem::startSize);
}

}  // namespace engine
