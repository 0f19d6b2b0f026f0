/*
 * Routes the gesture hub's tap events to the video surfaces. A single tap goes through
 * PickVideoAt, then either to a full-screen playback or to a play or pause command on the picked
 * surface's player. Starting a video on its target first pauses the others through
 * PauseOtherVideos. The static helpers keep no state, so other behaviours can use them without a
 * controller instance; what the controller itself keeps is the last pick and whether it has
 * subscribed.
 */
#include "video/video_tap_controller.h"

#include <vector>

#include "app/touch_input.h"
#include "ar/options_menu_handler.h"
#include "gui/options_menu_view.h"
#include "platform/arkit/ar_main_behaviour.h"
#include "platform/arkit/ar_manager.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/scene_types.h"

namespace viewer {

using videoplayer::VideoStatus;

std::unique_ptr<FullscreenPlayRoutine> VideoTapController::PlayFullscreen(
    TargetVideoSurface* surface) {
  return std::make_unique<FullscreenPlayRoutine>(surface);
}

// Without a player the pause and rewind are skipped, but the icon is still set and the coroutine
// still started.
void VideoTapController::HandOverToFullscreen(engine::MonoBehaviour& runner,
                                              TargetVideoSurface& surface) {
  if (videoplayer::VideoPlayerHelper* player = surface.NativePlayer()) {
    player->Pause();
    player->SeekTo(0.0f);
  }
  surface.ShowLoadingIcon();
  runner.StartCoroutine(PlayFullscreen(&surface));
}

void VideoTapController::Start() {
  TouchInput::SingleTap.Add(this, &VideoTapController::OnSingleTap);
  TouchInput::DoubleTap.Add(this, &VideoTapController::OnDoubleTap);
  subscribed_ = true;
}

void VideoTapController::OnDestroy() {
  // An object destroyed before its Start never joined the events, so there is nothing to remove.
  if (!subscribed_) return;
  TouchInput::SingleTap.Remove(this, &VideoTapController::OnSingleTap);
  TouchInput::DoubleTap.Remove(this, &VideoTapController::OnDoubleTap);
  subscribed_ = false;
}

void VideoTapController::OnSingleTap() {
  // The tap carries no position: the pointer is where the release left it.
  TargetVideoSurface* picked = PickVideoAt(engine::Input::mousePosition());
  // Stored before the null check, so a tap that hits nothing clears the previous pick.
  lastPicked = picked;
  if (!picked) return;
  videoplayer::VideoPlayerHelper* player = picked->NativePlayer();
  if (!player) return;  // the surface has not started yet

  if (IsFullscreenOptionOn()) {
    // With the option on there is no fallback: a video that cannot play full screen ignores the
    // tap, and the flash mark stays as it was.
    if (!player->IsPlayableFullscreen()) return;
    HandOverToFullscreen(*this, *picked);
    UncheckFlashOption();
    return;
  }

  if (player->IsPlayableOnTexture()) {
    // Asks the player directly rather than using the surface's recorded status, which may be from
    // an earlier frame.
    switch (player->GetStatus()) {
      case VideoStatus::ReachedEnd:
        PauseOtherVideos(picked);
        // Starts again at 0; the cases below resume where the player stands, so a video paused at
        // 12.5 s continues from 12.5.
        player->Play(false, 0.0f);
        break;
      case VideoStatus::Paused:
      case VideoStatus::Stopped:
      case VideoStatus::Ready: {
        PauseOtherVideos(picked);
        const float position = player->GetCurrentPosition();
        player->Play(false, position);
        break;
      }
      case VideoStatus::Playing:
        player->Pause();
        break;
      default:  // not ready, error, playing full screen
        break;
    }
    return;
  }

  // Full screen only: neither paused nor rewound first, the flash mark stays.
  picked->ShowLoadingIcon();
  StartCoroutine(PlayFullscreen(picked));
}

void VideoTapController::OnDoubleTap() {
  if (engine::Screen::orientation() != engine::ScreenOrientation::Portrait) {
    engine::Screen::set_orientation(engine::ScreenOrientation::Portrait);
  }
}

void VideoTapController::UncheckFlashOption() {
  if (auto* handler = engine::Object::FindObjectOfType<OptionsMenuHandler>())
    handler->ClearFlashOption();
}

bool VideoTapController::IsFullscreenOptionOn() {
  const OptionsMenuHandler* handler = engine::Object::FindObjectOfType<OptionsMenuHandler>();
  return handler ? handler->fullscreenVideo : false;
}

TargetVideoSurface* VideoTapController::PickVideoAt(engine::Vector3 screenPoint) {
  const std::vector<TargetVideoSurface*> surfaces =
      engine::Object::FindObjectsOfType<TargetVideoSurface>();
  engine::Component* arCamera = arkit::ARManager::Instance().ARCamera();
  if (!arCamera || !arCamera->gameObject()) return nullptr;
  const std::vector<engine::Camera*> cameras =
      arCamera->gameObject()->GetComponentsInChildren<engine::Camera>();
  if (cameras.empty()) return nullptr;
  // With several cameras on the AR object or below it, the first one found supplies the ray.
  const engine::Ray ray = cameras.front()->ScreenPointToRay(screenPoint);

  // The first hit in find order wins; distances are not compared.
  for (TargetVideoSurface* surface : surfaces) {
    const engine::Collider* collider = surface->GetComponent<engine::Collider>();
    if (!collider) continue;
    engine::RaycastHit hit;
    if (collider->Raycast(ray, hit, kPickDistance)) return surface;
  }
  return nullptr;
}

void VideoTapController::PauseOtherVideos(const TargetVideoSurface* spared) {
  for (TargetVideoSurface* surface : engine::Object::FindObjectsOfType<TargetVideoSurface>()) {
    // Goes by the recorded status: a surface recorded as full screen, paused or loading is left
    // alone.
    if (surface == spared || surface->PlaybackState() != static_cast<int>(VideoStatus::Playing))
      continue;
    if (videoplayer::VideoPlayerHelper* player = surface->NativePlayer()) player->Pause();
  }
}

// The tap controller keeps only run-time state. Its ray comes from a camera
// on the AR kit's main behaviour's object or below it.
void VideoTapController::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<VideoTapController>("VideoTapController")
      .Expects([](const VideoTapController&) -> std::string {
        // One kit object with a camera is enough; with no kit in the scene the loop body never
        // runs and the message is returned.
        for (auto* ar : engine::Object::FindObjectsOfType<arkit::ARMainBehaviour>())
          if (!ar->GetComponentsInChildren<engine::Camera>().empty()) return "";
        return "no camera on the ARMainBehaviour's object or below it, so taps pick no video";
      });
}

}  // namespace viewer
