/*
 * Steps the opening slide as a hand-written coroutine, where each MoveNext call is one frame and
 * step_ remembers the progress between calls.
 */
#include "scene/panel_to_origin_routine.h"

#include <cmath>

#include "scene/scene_menu_controller.h"

namespace viewer {

PanelToOriginRoutine::PanelToOriginRoutine(SceneMenuController* owner) : owner_(owner) {}

bool PanelToOriginRoutine::MoveNext() {
  SceneMenuController* owner = owner_.lock();
  // An owner that is gone, or an earlier Dispose, ends the routine for good.
  if (!owner || step_ == kEnded) {
    step_ = kEnded;
    return false;
  }
  // Runs on the first call only.
  if (step_ == 0) {
    owner->SetMenuButtonInteractable(false);
    step_ = 1;
  }
  // The distance is tested before every step, the first included.
  if (std::fabs(owner->PanelY()) > SceneMenuController::kStopDistance) {
    owner->StepPanelTowards(0.0f);
    return true;  // one frame
  }
  owner->SlideArrived("origin");
  owner->SetCompanionActive(true);
  step_ = kEnded;
  return false;
}

}  // namespace viewer
