/*
 * Ends the start view as a small state machine: each MoveNext runs the step in step_ and leaves
 * the next wait in current_.
 */
#include "app/splash_routine.h"

#include "app/view_state_controller.h"

namespace viewer {

SplashRoutine::SplashRoutine(ViewStateController* controller) : controller_(controller) {}

bool SplashRoutine::MoveNext() {
  ViewStateController* controller = controller_.lock();
  // Without a controller the routine ends here, before a step can dereference it.
  if (!controller) step_ = kEnded;
  switch (step_) {
    case 0:
      // First resume, inside Init: the wait, with splashSeconds read now.
      step_ = 1;
      current_ = engine::WaitForSeconds(controller->splashSeconds);
      return true;
    case 1:
      // Advanced before EndSplash, so a Dispose during that call is not overwritten.
      step_ = 2;
      controller->EndSplash();
      current_ = engine::Wait::NextFrame();
      return true;
    case 2:
      step_ = kEnded;
      return false;
    default:
      return false;
  }
}

}  // namespace viewer
