#include "ar/video_target_tracker.h"

#include "platform/engine/core/debug.h"
#include "platform/engine/core/time.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/scene_types.h"
#include "video/target_video_surface.h"

namespace viewer {

using videoplayer::VideoStatus;

namespace {

constexpr int kPlaying = static_cast<int>(VideoStatus::Playing);

}  // namespace

void VideoTargetTracker::Start() {
  trackable = GetComponent<arkit::TrackableBehaviour>();
  // Registering reports the current status at once, so the found or the lost
  // steps run inside this call.
  if (arkit::TrackableBehaviour* t = trackable.lock()) t->RegisterTrackableEventHandler(this);
  OnTargetLost();
}

void VideoTargetTracker::OnTrackableStatusChanged(arkit::TrackableStatus /*previousStatus*/,
                                                  arkit::TrackableStatus newStatus) {
  if (arkit::IsFound(newStatus)) {
    OnTargetFound();
  } else {
    OnTargetLost();
  }
}

void VideoTargetTracker::OnTargetFound() {
  SetContentEnabled(true);
  engine::Debug::Log("Trackable " + TargetName() + " found");

  TargetVideoSurface* surface = GetComponentInChildren<TargetVideoSurface>();
  videoplayer::VideoPlayerHelper* player = surface ? surface->NativePlayer() : nullptr;
  if (player && surface->PlayWhenFound() && player->IsPlayableOnTexture()) {
    switch (player->GetStatus()) {
      case VideoStatus::ReachedEnd:
        PauseOtherVideos(surface);
        player->Play(false, 0.0f);
        break;
      case VideoStatus::Paused:
      case VideoStatus::Stopped:
      case VideoStatus::Ready:
        PauseOtherVideos(surface);
        player->Play(false, player->GetCurrentPosition());
        break;
      default:  // playing, not ready, failed or full screen: left alone
        break;
    }
  }

  wasFound = true;
  lostTimerRunning = false;
}

void VideoTargetTracker::OnTargetLost() {
  SetContentEnabled(false);
  engine::Debug::Log("Trackable " + TargetName() + " lost");
  lostTimerRunning = true;
  secondsLost = 0.0f;
}

void VideoTargetTracker::Update() {
  if (!wasFound || !lostTimerRunning) return;
  // Checked before this frame's time is added: the pause comes on the first
  // frame that starts with more than the limit summed.
  if (secondsLost > kPauseAfterLostSeconds) {
    TargetVideoSurface* surface = GetComponentInChildren<TargetVideoSurface>();
    if (surface && surface->PlaybackState() == kPlaying && surface->NativePlayer()) {
      surface->NativePlayer()->Pause();
    }
    lostTimerRunning = false;
  }
  secondsLost += engine::Time::deltaTime();
}

void VideoTargetTracker::PauseOtherVideos(TargetVideoSurface* spare) {
  for (TargetVideoSurface* other : engine::Object::FindObjectsOfType<TargetVideoSurface>()) {
    if (other == spare || other->PlaybackState() != kPlaying) continue;
    if (videoplayer::VideoPlayerHelper* player = other->NativePlayer()) player->Pause();
  }
}

void VideoTargetTracker::SetContentEnabled(bool enabled) {
  // Objects inactive in the hierarchy are not collected, so they keep their flags.
  for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>()) r->set_enabled(enabled);
  for (engine::Collider* c : GetComponentsInChildren<engine::Collider>()) c->set_enabled(enabled);
}

std::string VideoTargetTracker::TargetName() const {
  const arkit::TrackableBehaviour* t = trackable.lock();
  return t ? t->TrackableName() : name();
}

// The tracker has no scene fields: it takes its trackable from its own object.
void VideoTargetTracker::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<VideoTargetTracker>("VideoTargetTracker");
}

}  // namespace viewer
