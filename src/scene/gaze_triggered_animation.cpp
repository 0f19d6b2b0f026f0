/*
 * Turns a steady look at a named object into one animation trigger. Start fetches the two
 * components and sets ready_, without which Update returns at once. Update reduces each frame to a
 * yes or no, whether the gaze ray's nearest hit is the target, and HandleGaze alone applies the
 * dwell time to that answer. gazeStartTime carries the state between frames.
 */
#include "scene/gaze_triggered_animation.h"

#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/time.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/scene_types.h"
#include "scene/scene_expectations.h"

namespace viewer {

void GazeTriggeredAnimation::Start() {
  targetAnimator = GetComponent<engine::Animator>();
  gazeAudio = GetComponent<engine::AudioSource>();
  gazeStartTime = engine::Time::time();
  ready_ = targetAnimator && gazeAudio;
  if (!ready_) {
    engine::Debug::LogWarning(
        "GazeTriggeredAnimation on \"" + gameObject()->name() +
        "\": the object needs an Animator and an AudioSource; gaze is ignored");
  }
}

void GazeTriggeredAnimation::Update() {
  if (!ready_) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    // Update runs every frame, so the flag keeps the log to one line.
    if (!warnedCamera_) {
      warnedCamera_ = true;
      engine::Debug::LogWarning("GazeTriggeredAnimation on \"" + gameObject()->name() +
                                "\": the scene has no main camera; gaze is ignored");
    }
    return;
  }
  const engine::Transform* eye = camera->transform();
  engine::RaycastHit hit;
  // Only the nearest hit counts: anything in front of the target blocks it.
  const bool onTarget =
      engine::Physics::Raycast(engine::Ray(eye->position(), eye->forward()), hit, gazeRayLength) &&
      hit.collider->gameObject()->name() == gazeTargetName;
  HandleGaze(onTarget);
}

void GazeTriggeredAnimation::HandleGaze(bool gazeOnTarget) {
  const float now = engine::Time::time();
  if (!gazeOnTarget) {
    // Each frame off the target moves the start to now, so only unbroken gaze counts: with
    // dwellSeconds 2.0, looking away after 1.9 s means a full 2 s again.
    gazeStartTime = now;
    return;
  }
  if (now - gazeStartTime < dwellSeconds) {
    // A source already playing, whatever its clip, is left alone.
    if (!gazeAudio->isPlaying()) {
      // Reached on each dwelling frame with a silent source, so a clip that ends before the dwell
      // does is started again.
      gazeAudio->set_clip(gazeLoopClip.lock());
      gazeAudio->Play();
    }
    return;
  }
  targetAnimator->SetTrigger(kTriggerParameter);
  // Played as a one-shot, which leaves the source's own clip as it is.
  gazeAudio->PlayOneShot(triggerClip.lock(), 1.0f);
  // The one further component operation of the trigger: a look-up of the
  // object's Animator, whose result is not used (it changes nothing).
  (void)gameObject()->GetComponent<engine::Animator>();
  Destroy(this);
}

void GazeTriggeredAnimation::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<GazeTriggeredAnimation>("GazeTriggeredAnimation")
      .Field("gazeTargetName", &GazeTriggeredAnimation::gazeTargetName)
      .Field("gazeLoopClip", &GazeTriggeredAnimation::gazeLoopClip)
      .Field("triggerClip", &GazeTriggeredAnimation::triggerClip)
      .Field("dwellSeconds", &GazeTriggeredAnimation::dwellSeconds)
      .Field("gazeRayLength", &GazeTriggeredAnimation::gazeRayLength)
      .Expects([](const GazeTriggeredAnimation& g) {
        // The same condition as ready_, tested on the object itself because ready_ is set only in
        // Start.
        return Unless(g.GetComponent<engine::Animator>() && g.GetComponent<engine::AudioSource>(),
                      "it needs an Animator and an AudioSource on its object, so it does nothing");
      });
}

}  // namespace viewer
