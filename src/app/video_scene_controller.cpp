#include "app/video_scene_controller.h"

#include "app/touch_input.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/scene/scene_types.h"
#include "video/target_video_surface.h"

namespace viewer {

void VideoSceneController::Tick() {}

void VideoSceneController::Init() {
  ViewStateController::Init();
  // A controller that could not start keeps no callback it would never drop.
  if (!initialised()) return;
  TouchInput::DoubleTap.Add(this, &VideoSceneController::PausePlayingVideo);
}

void VideoSceneController::Shutdown() {
  ViewStateController::Shutdown();
  TouchInput::DoubleTap.Remove(this, &VideoSceneController::PausePlayingVideo);
}

TargetVideoSurface* VideoSceneController::FindPlayingVideo() {
  for (TargetVideoSurface* surface : engine::Object::FindObjectsOfType<TargetVideoSurface>()) {
    if (surface->PlaybackState() == static_cast<int>(videoplayer::VideoStatus::Playing))
      return surface;
  }
  return nullptr;
}

void VideoSceneController::PausePlayingVideo() {
  TargetVideoSurface* surface = FindPlayingVideo();
  if (!surface) return;
  videoplayer::VideoPlayerHelper* player = surface->NativePlayer();
  // Only the first playing video is considered, even when it cannot be paused here.
  if (player && player->IsPlayableOnTexture()) player->Pause();
}

void VideoSceneController::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<VideoSceneController>("VideoSceneController").Inherit<ViewStateController>();
}

}  // namespace viewer
