/*
 * A hand-written coroutine: each resume runs the case for the current step, stores the next wait
 * and returns true, or returns false to finish. The surface is held by a reference that is locked
 * only after the waits.
 */
#include "video/fullscreen_play_routine.h"

#include "platform/engine/core/debug.h"
#include "platform/engine/core/screen.h"
#include "video/target_video_surface.h"

namespace viewer {

using engine::Screen;

FullscreenPlayRoutine::FullscreenPlayRoutine(TargetVideoSurface* surface) : surface_(surface) {}

bool FullscreenPlayRoutine::MoveNext() {
  switch (step_) {
    case 0:
      // Free rotation for the full-screen player, set before any wait.
      Screen::set_orientation(engine::ScreenOrientation::AutoRotation);
      Screen::set_autorotateToPortrait(true);
      Screen::set_autorotateToPortraitUpsideDown(true);
      Screen::set_autorotateToLandscapeLeft(true);
      Screen::set_autorotateToLandscapeRight(true);
      current_ = engine::WaitForEndOfFrame();
      step_ = 1;
      return true;
    case 1:
      current_ = engine::WaitForSeconds(kSettleSeconds);
      step_ = 2;
      return true;
    case 2: {
      // Marked as ended before the work, so both exits below leave the routine finished and
      // another resume cannot ask for playback twice.
      step_ = kEnded;
      // The surface may have gone with its target while the routine waited.
      TargetVideoSurface* surface = surface_.lock();
      // Covers two cases with one null: the surface is gone, or it has no player.
      videoplayer::VideoPlayerHelper* player = surface ? surface->NativePlayer() : nullptr;
      if (!player) {
        engine::Debug::LogWarning(
            "FullscreenPlayRoutine: the video surface or its player is gone; nothing to play "
            "full screen");
        return false;
      }
      player->Play(true, 0.0f);
      return false;
    }
    // Reached after the last step and after Dispose.
    default:
      return false;
  }
}

}  // namespace viewer
