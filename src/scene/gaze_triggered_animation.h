#pragma once
// Fires an animation once the user has held the view on a named object: each
// frame a ray from the main camera straight ahead; while its nearest hit is
// the collider named gazeTargetName (exactly, letter case counting) a dwell
// clock runs and the loop clip plays; after dwellSeconds it sets the
// animator's trigger kTriggerParameter, plays triggerClip once and removes
// itself, so the animation fires only once. It sits on the object that
// carries the Animator and the AudioSource.

#include <string>

#include "platform/engine/anim/animator.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/object.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class GazeTriggeredAnimation : public engine::MonoBehaviour {
 public:
  static constexpr const char* kDefaultTargetName = "GazeTarget";
  static constexpr const char* kTriggerParameter = "Gazed";

  std::string gazeTargetName = kDefaultTargetName;
  engine::Ref<engine::AudioClip> gazeLoopClip;
  engine::Ref<engine::AudioClip> triggerClip;
  engine::Ref<engine::Animator> targetAnimator;
  engine::Ref<engine::AudioSource> gazeAudio;
  float dwellSeconds = 2.0f;
  float gazeRayLength = 5.0f;
  float gazeStartTime = 0.0f;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Takes the own object's Animator and AudioSource and starts the clock. A
  // missing one is reported once; the behaviour then does nothing.
  void Start() override;
  // Casts the gaze ray and hands its outcome to HandleGaze. Without a main
  // camera it does nothing (one warning).
  void Update() override;
  // The dwell rule; on the trigger the behaviour destroys itself (removed
  // after this frame's updates).
  void HandleGaze(bool gazeOnTarget);

  std::string typeName() const override { return "GazeTriggeredAnimation"; }

 private:
  bool ready_ = false;
  bool warnedCamera_ = false;
};

}  // namespace viewer
