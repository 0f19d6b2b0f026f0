#pragma once
// Turns the gesture hub's taps into video commands. A single tap picks the
// video surface under the pointer with a ray from the AR camera and, by the
// options menu's full-screen option and by what the video can do, hands it to
// the full-screen player or pauses, resumes or restarts it on its target. A
// double tap turns the screen back to portrait. No per-frame work of its own.

#include <memory>

#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/object.h"
#include "platform/engine/math/vector.h"
#include "video/fullscreen_play_routine.h"
#include "video/target_video_surface.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class VideoTapController : public engine::MonoBehaviour {
 public:
  // How far the tap ray reaches, in world units.
  static constexpr float kPickDistance = 10000.0f;

  // The surface picked by the latest single tap; none when it hit nothing.
  engine::Ref<TargetVideoSurface> lastPicked;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // A new full-screen hand-over for `surface`, not started; the caller runs
  // it as a coroutine on a behaviour of its own.
  static std::unique_ptr<FullscreenPlayRoutine> PlayFullscreen(TargetVideoSurface* surface);
  // The hand-over of a video that can play full screen: pauses its player,
  // rewinds it to 0, shows the loading icon and starts the PlayFullscreen
  // sequence as a coroutine on `runner`. The caller clears the flash option.
  static void HandOverToFullscreen(engine::MonoBehaviour& runner, TargetVideoSurface& surface);

  // Joins the gesture hub's SingleTap, then DoubleTap.
  void Start() override;
  // Leaves both events: they outlive the scene.
  void OnDestroy() override;

  // Handler of TouchInput::SingleTap: acts on the surface under the pointer.
  void OnSingleTap();
  // Handler of TouchInput::DoubleTap: portrait, unless the screen is already.
  void OnDoubleTap();

  // Clears the options menu's flash check mark (no event, no torch command).
  static void UncheckFlashOption();
  // The options menu's full-screen playback option; false without an options menu.
  static bool IsFullscreenOptionOn();
  // The first surface, in the engine's find order, whose collider the ray
  // through `screenPoint` (bottom-left pixels) hits; nullptr when none.
  static TargetVideoSurface* PickVideoAt(engine::Vector3 screenPoint);
  // Pauses every other surface whose recorded status is playing on texture.
  static void PauseOtherVideos(const TargetVideoSurface* spared);

  std::string typeName() const override { return "VideoTapController"; }

 private:
  bool subscribed_ = false;
};

}  // namespace viewer
