#pragma once
// The view-state controller of scenes that show videos on image targets:
// everything the plain controller does, and in addition a double tap pauses
// the video that plays on its target, in every view state.

#include "app/view_state_controller.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class TargetVideoSurface;

class VideoSceneController : public ViewStateController {
 public:
  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Nothing per frame.
  void Tick() override;
  // The base's shutdown, then leaves the gesture hub's DoubleTap.
  void Shutdown() override;
  // The base's start-up, then joins the gesture hub's DoubleTap (after the
  // base's own double-tap handler, so the view-state change runs first).
  void Init() override;

  // Handler of TouchInput::DoubleTap: pauses the first video playing on texture.
  void PausePlayingVideo();
  // The first active surface, in the engine's order, recorded as playing on
  // texture; nullptr when none.
  static TargetVideoSurface* FindPlayingVideo();

  std::string typeName() const override { return "VideoSceneController"; }
};

}  // namespace viewer
