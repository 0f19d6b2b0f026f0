/*
 * Advances a small state machine, one stage per MoveNext call. Stage 0 triggers autofocus and
 * yields the wait, stage 1 restores continuous autofocus if the menu asks for it, and other values
 * end the routine.
 */
#include "ar/focus_mode_routine.h"

#include <string>

#include "ar/options_menu_handler.h"
#include "platform/arkit/camera_device.h"
#include "platform/engine/core/debug.h"

namespace viewer {

using arkit::CameraDevice;
using arkit::FocusMode;

FocusModeRoutine::FocusModeRoutine(OptionsMenuHandler* handler) : handler_(handler) {}

bool FocusModeRoutine::MoveNext() {
  OptionsMenuHandler* handler = handler_.lock();
  // The handler may have gone during the wait; kEnded then leads to the default branch, so the
  // null pointer is not used.
  if (!handler) step_ = kEnded;  // the routine stops with its handler
  switch (step_) {
    case 0:
      if (CameraDevice::Instance().SetFocusMode(FocusMode::TriggerAuto)) {
        handler->View()->set_AppliedFocusMode(FocusMode::TriggerAuto);
      }
      current_ = engine::WaitForSeconds(kHoldSeconds);
      step_ = 1;
      return true;
    case 1: {
      step_ = kEnded;
      OptionsMenuView* view = handler->View();
      // The toggle is read after the wait, so a change made during that second counts.
      if (view->autofocusToggle && view->autofocusToggle->isOn &&
          CameraDevice::Instance().SetFocusMode(FocusMode::ContinuousAuto)) {
        view->set_AppliedFocusMode(FocusMode::ContinuousAuto);
      }
      engine::Debug::Log(std::string("FocusModeRoutine: focus mode ") +
                         arkit::FocusModeName(view->AppliedFocusMode()));
      return false;
    }
    default:
      return false;
  }
}

}  // namespace viewer
