#pragma once
// The viewer's application-wide state (the gesture hub, the view state, the
// options menu's class-wide flag, the wall clock) outlives every Player, so
// tests that touch it put it back before and after each case.

#include <gtest/gtest.h>

#include "app/touch_input.h"
#include "app/view_state_controller.h"
#include "ar/options_menu_handler.h"
#include "platform/engine/core/time.h"

namespace viewertest {

inline void ResetViewerState() {
  viewer::TouchInput::ResetState();
  viewer::ViewStateController::currentView = viewer::AppView::Splash;
  viewer::OptionsMenuHandler::extendedTracking = false;
  engine::WallClock::SetSource({});
}

class ViewerStateTest : public testing::Test {
 protected:
  void SetUp() override { ResetViewerState(); }
  void TearDown() override { ResetViewerState(); }
};

}  // namespace viewertest
