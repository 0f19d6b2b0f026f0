/*
 * Steps the closing slide as a hand-written coroutine, one MoveNext call per frame, towards the
 * rest position the owner noted in its Start.
 */
#include "scene/panel_to_rest_routine.h"

#include <cmath>

#include "scene/scene_menu_controller.h"

namespace viewer {

PanelToRestRoutine::PanelToRestRoutine(SceneMenuController* owner) : owner_(owner) {}

bool PanelToRestRoutine::MoveNext() {
  SceneMenuController* owner = owner_.lock();
  if (!owner || step_ == kEnded) {
    step_ = kEnded;
    return false;
  }
  if (step_ == 0) {
    owner->SetCompanionActive(false);
    step_ = 1;
  }
  if (std::fabs(owner->PanelY() - owner->panelRestY) > SceneMenuController::kStopDistance) {
    owner->StepPanelTowards(owner->panelRestY);
    return true;
  }
  owner->SlideArrived("rest");
  // The button comes back only on arrival; a slide stopped on its way leaves it as it was.
  owner->SetMenuButtonInteractable(true);
  step_ = kEnded;
  return false;
}

}  // namespace viewer
