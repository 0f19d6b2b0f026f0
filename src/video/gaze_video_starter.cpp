/*
 * Casts a ray from the camera each frame and feeds a dwell clock with the result. Update records
 * the surface that was hit before calling HandleGaze, which relies on that reference when the
 * dwell time has passed.
 */
#include "video/gaze_video_starter.h"

#include <string_view>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/time.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/scene/scene_types.h"

namespace viewer {

namespace {
constexpr int kPlayingOnTexture = 3;
}

void GazeVideoStarter::Start() {
  engine::GameObject* camera = engine::GameObject::FindGameObjectWithTag(kCameraTag);
  gazeCamera = camera ? camera->transform() : nullptr;
  // Counting from now, not from 0, keeps time that passed before this start out of the first
  // dwell.
  gazeStartTime = engine::Time::time();
}

void GazeVideoStarter::Update() {
  engine::Transform* camera = gazeCamera.lock();
  if (!camera) return;
  const engine::Ray ray(camera->position(), camera->rotation() * engine::Vector3::forward());
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(ray, hit, gazeRayLength) && hit.collider &&
      std::string_view(hit.collider->gameObject()->name()).find(kTargetNameFragment) !=
          std::string_view::npos) {
    // A collider that matches by name but carries no video surface leaves this empty; HandleGaze
    // then starts nothing, though the clock runs on.
    gazedVideo = hit.collider->GetComponent<TargetVideoSurface>();
    HandleGaze(true);
  } else {
    HandleGaze(false);
  }
}

void GazeVideoStarter::HandleGaze(bool onGazeTarget) {
  const float now = engine::Time::time();
  if (!onGazeTarget) {
    // Each frame off target moves the start forward: if the last one was at 10.0 seconds, a dwell
    // of 2 is complete from 12.0.
    gazeStartTime = now;
    return;
  }
  if (now - gazeStartTime < dwellSeconds) return;
  TargetVideoSurface* video = gazedVideo.lock();
  if (!video || video->PlaybackState() == kPlayingOnTexture) return;
  // The player is null until the surface has created it; the request is then simply tried again
  // next frame.
  if (videoplayer::VideoPlayerHelper* player = video->NativePlayer()) player->Play(false, 0.0f);
}

// The camera is found by its tag at start, so only the two lengths are scene data.
void GazeVideoStarter::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<GazeVideoStarter>("GazeVideoStarter")
      .Field("dwellSeconds", &GazeVideoStarter::dwellSeconds)
      .Field("gazeRayLength", &GazeVideoStarter::gazeRayLength)
      .Expects([](const GazeVideoStarter&) -> std::string {
        if (engine::GameObject::FindGameObjectWithTag(GazeVideoStarter::kCameraTag)) return "";
        return std::string("no object tagged \"") + GazeVideoStarter::kCameraTag +
               "\" for its gaze";
      });
}

}  // namespace viewer
