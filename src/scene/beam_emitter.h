#pragma once
// A beam along its object's up axis: it grows towards maxBeamLength while
// beamOn and shrinks to 0 while off, at beamGrowSpeed units per second, and is
// drawn as point 1 of the object's line renderer. While on, a ray along the
// beam places and plays hitEffect where the beam first touches a collider, or
// stops it when the beam touches nothing; while off the effect is left alone.

#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/object.h"
#include "platform/engine/effects/particle_system.h"
#include "platform/engine/render/line_renderer.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class BeamEmitter : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ParticleSystem> hitEffect;
  engine::Ref<engine::LineRenderer> beamLine;
  float maxBeamLength = 1.0f;
  float beamGrowSpeed = 0.5f;
  bool beamOn = false;
  float beamLength = 0.0f;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Takes the line renderer of the own object.
  void Start() override;
  // The beam step. Without a line renderer it does nothing (one warning);
  // without a hitEffect the beam still grows and shrinks (one warning).
  void Update() override;

  std::string typeName() const override { return "BeamEmitter"; }

 private:
  bool warnedLine_ = false;
  bool warnedEffect_ = false;
};

}  // namespace viewer
