#pragma once
// A one-shot flight: startDelay seconds after it starts, the object named
// kFlyerName flies forward along a trapezoid speed curve for flightDuration
// seconds, with its animator's kFlightParameter true until the slow-down
// begins, and switches on the beam of the object named kBeamName. One frame
// after the flight ends the behaviour removes itself; flyer and beam stay.

#include "platform/engine/anim/animation_curve.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/transform.h"
#include "scene/beam_emitter.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class CurveFlight : public engine::MonoBehaviour {
 public:
  static constexpr const char* kFlyerName = "Flyer";
  static constexpr const char* kBeamName = "Beam";
  static constexpr const char* kFlightParameter = "Flying";

  enum Phase : int { kWaiting = 0, kFlying = 1, kDone = 2 };

  engine::Ref<engine::Transform> flyer;
  engine::Ref<engine::Animator> flyerAnimator;
  engine::Ref<BeamEmitter> flyerBeam;
  engine::AnimationCurve speedCurve;
  float startDelay = 2.0f;
  float flightSpeed = 0.5f;
  float flightDuration = 3.5f;
  float rampFraction = 0.3f;
  // Engine time at start while waiting; the flight's progress 0..1 while flying.
  float flightClock = 0.0f;
  int flightPhase = kWaiting;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Notes the time, finds the flyer, its animator and the beam by name and
  // builds the speed curve. A missing one is reported once; the flight then
  // does nothing.
  void Start() override;
  void Update() override;

  std::string typeName() const override { return "CurveFlight"; }

 private:
  bool ready() const { return flyer && flyerAnimator && flyerBeam; }
};

}  // namespace viewer
