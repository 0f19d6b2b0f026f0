/*
 * Limits auto-rotation to portrait, then follows one of two paths: steps 0, 1, 2 with two waits
 * when the screen reports portrait, or step 0 alone otherwise.
 */
#include "video/portrait_restore_routine.h"

#include "platform/engine/core/screen.h"

namespace viewer {

using engine::Screen;
using engine::ScreenOrientation;

bool PortraitRestoreRoutine::MoveNext() {
  switch (step_) {
    case 0:
      // Portrait is allowed before the others are forbidden, so at no point is every orientation
      // ruled out.
      Screen::set_autorotateToPortrait(true);
      Screen::set_autorotateToLandscapeLeft(false);
      Screen::set_autorotateToLandscapeRight(false);
      Screen::set_autorotateToPortraitUpsideDown(false);
      if (Screen::orientation() == ScreenOrientation::Portrait) {
        Screen::set_orientation(ScreenOrientation::LandscapeLeft);
        current_ = engine::WaitForEndOfFrame();
        step_ = 1;
        return true;
      }
      Screen::set_orientation(ScreenOrientation::Portrait);
      // Step 3 has no case of its own, so a further resume falls to the default and ends.
      step_ = 3;
      return false;
    case 1:
      current_ = engine::WaitForSeconds(1.0f);
      step_ = 2;
      return true;
    case 2:
      Screen::set_orientation(ScreenOrientation::Portrait);
      step_ = 3;
      return false;
    default:
      return false;
  }
}

}  // namespace viewer
