/*
 * Moves a beam's length a step per Update, writes it to the line found in Start and, while the
 * beam is on, casts a ray of that same length to place the effect. Two flags limit the
 * missing-part warnings to one each per component.
 */
#include "scene/beam_emitter.h"

#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/time.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/scene/scene_types.h"
#include "scene/scene_expectations.h"

namespace viewer {

void BeamEmitter::Start() {
  beamLine = GetComponent<engine::LineRenderer>();
}

void BeamEmitter::Update() {
  if (!beamLine) {
    if (!warnedLine_) {
      warnedLine_ = true;
      engine::Debug::LogWarning("BeamEmitter on \"" + gameObject()->name() +
                                "\": the object has no LineRenderer; no beam is drawn");
    }
    return;
  }
  // With the default speed and a 0.02 s frame the length moves by 0.5 * 0.02 = 0.01, so growing
  // from 0 to 1 takes about 2 seconds.
  const float target = beamOn ? maxBeamLength : 0.0f;
  beamLength =
      engine::Mathf::MoveTowards(beamLength, target, beamGrowSpeed * engine::Time::deltaTime());
  beamLine->SetPosition(1, {0.0f, beamLength, 0.0f});
  // Returns only after the line is updated, so a beam switched off is still drawn while it
  // shrinks.
  if (!beamOn) return;

  if (!hitEffect) {
    if (!warnedEffect_) {
      warnedEffect_ = true;
      engine::Debug::LogWarning("BeamEmitter on \"" + gameObject()->name() +
                                "\": no hitEffect; the beam's hits show nothing");
    }
    return;
  }
  engine::Transform* self = transform();
  engine::RaycastHit hit;
  // The current length is the ray's range, so a collider the beam has not grown to yet gives no
  // hit.
  if (engine::Physics::Raycast(engine::Ray(self->position(), self->up()), hit, beamLength)) {
    hitEffect->transform()->set_position(hit.point);
    hitEffect->Play();
  } else {
    hitEffect->Stop();
  }
}

void BeamEmitter::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<BeamEmitter>("BeamEmitter")
      .Field("hitEffect", &BeamEmitter::hitEffect)
      .Field("maxBeamLength", &BeamEmitter::maxBeamLength)
      .Field("beamGrowSpeed", &BeamEmitter::beamGrowSpeed)
      .Field("beamOn", &BeamEmitter::beamOn)
      .Expects([](const BeamEmitter& b) {
        // Checked first because Update returns without a line renderer before it looks at
        // hitEffect.
        if (!b.GetComponent<engine::LineRenderer>())
          return std::string("no LineRenderer on its object, so it does nothing");
        return Unless(static_cast<bool>(b.hitEffect), "hitEffect is not set");
      });
}

}  // namespace viewer
