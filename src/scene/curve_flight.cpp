/*
 * Runs a one-shot flight as a small state machine stepped by Update. Start looks up the flyer, its
 * animator and the beam and builds the speed curve; Update then acts only while ready() finds all
 * three references set. flightPhase goes from kWaiting through kFlying to kDone. flightClock
 * changes meaning at the first of these moves: an engine time before it, a progress from 0 to 1
 * after it.
 */
#include "scene/curve_flight.h"

#include <string>

#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/time.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/scene/scene_types.h"
#include "scene/scene_expectations.h"

namespace viewer {

using engine::GameObject;

void CurveFlight::Start() {
  flightClock = engine::Time::time();
  if (GameObject* go = GameObject::Find(kFlyerName)) flyer = go->transform();
  if (GameObject* go = GameObject::Find(kFlyerName))
    flyerAnimator = go->GetComponent<engine::Animator>();
  speedCurve = engine::AnimationCurve();
  // With the default rampFraction of 0.3 the keys lie at 0, 0.3, 0.7 and 1. The middle keys keep
  // this order only while rampFraction is below 0.5.
  speedCurve.AddKey(0.0f, 0.0f);
  speedCurve.AddKey(rampFraction, 1.0f);
  speedCurve.AddKey(1.0f - rampFraction, 1.0f);
  speedCurve.AddKey(1.0f, 0.0f);
  if (GameObject* go = GameObject::Find(kBeamName)) flyerBeam = go->GetComponent<BeamEmitter>();

  if (!ready()) {
    std::string missing;
    // Only the first gap is named, since an Animator cannot be looked for without its object.
    if (!flyer)
      missing = std::string("no object \"") + kFlyerName + "\"";
    else if (!flyerAnimator)
      missing = std::string("\"") + kFlyerName + "\" has no Animator";
    else
      missing = std::string("no object \"") + kBeamName + "\" with a BeamEmitter";
    engine::Debug::LogWarning("CurveFlight on \"" + gameObject()->name() + "\": " + missing +
                              "; the flight does not run");
  }
}

void CurveFlight::Update() {
  if (!ready()) return;
  const float dt = engine::Time::deltaTime();
  switch (flightPhase) {
    case kWaiting:
      if (engine::Time::time() - flightClock > startDelay) {
        flyerAnimator->SetBool(kFlightParameter, true);
        // The clock counts progress from here on, so the engine time it held must be cleared
        // first.
        flightClock = 0.0f;
        flightPhase = kFlying;
      }
      break;
    case kFlying:
      // The curve is read at the progress before this step's advance.
      flyer->Translate({0.0f, 0.0f, flightSpeed * speedCurve.Evaluate(flightClock) * dt},
                       engine::Space::Self);
      // With flightDuration 3.5, a frame of 0.035 s adds 0.01. MoveTowards stops at exactly 1,
      // which the test for kDone relies on.
      flightClock = engine::Mathf::MoveTowards(flightClock, 1.0f, dt / flightDuration);
      flyerBeam->beamOn = true;
      if (flightClock >= 1.0f - rampFraction) flyerAnimator->SetBool(kFlightParameter, false);
      if (flightClock >= 1.0f) flightPhase = kDone;
      break;
    case kDone:
      // Removed after this frame's updates; the flyer and the beam stay.
      Destroy(this);
      break;
    default:
      break;
  }
}

void CurveFlight::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<CurveFlight>("CurveFlight")
      .Field("startDelay", &CurveFlight::startDelay)
      .Field("flightSpeed", &CurveFlight::flightSpeed)
      .Field("flightDuration", &CurveFlight::flightDuration)
      .Field("rampFraction", &CurveFlight::rampFraction)
      .Expects([](const CurveFlight&) {
        // Looks the objects up by name instead of asking ready(), whose references are filled only
        // by Start.
        return Unless(NamedObjectHas<engine::Animator>(CurveFlight::kFlyerName) &&
                          NamedObjectHas<BeamEmitter>(CurveFlight::kBeamName),
                      std::string("it needs an object named \"") + CurveFlight::kFlyerName +
                          "\" with an Animator and one named \"" + CurveFlight::kBeamName +
                          "\" with a BeamEmitter, so it does nothing");
      });
}

}  // namespace viewer
