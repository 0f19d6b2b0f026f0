// The app shell's view-state machine, its start-up and shutdown sequences and
// its splash coroutine, on real engine objects with a recording menu handler.

#include "app/view_state_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell_rig.h"
#include "app/splash_routine.h"
#include "app/touch_input.h"
#include "platform/engine/core/coroutine.h"
#include "platform/engine/gui/gui_draw_list.h"
#include "platform/engine/core/player.h"

namespace viewer {
namespace {

using shelltest::MakeShell;
using shelltest::Shell;
using Calls = std::vector<std::string>;

// Must follow the default splashSeconds. Frame 0 is the first Step, so frame 240 falls at 240 / 60
// = 4.0 s.
constexpr int kSplashEndFrame = 240;  // 4.0 s at 60 frames a second

class ShellTest : public shelltest::StaticStateTest {
 protected:
  // The base is set up before the player exists, and TearDown goes the other way round, so the
  // player lives wholly inside the base's set-up and tear-down.
  void SetUp() override {
    StaticStateTest::SetUp();
    engine::PlayerOptions options;
    options.projectPath = shelltest::DemoProject();
    player_ = std::make_unique<engine::Player>(options);
    player_->SetTraceSink([this](const engine::TraceRecord& r) {
      // Unlike value() with a default, get throws if the field is not a string, so a malformed
      // view record does not pass unnoticed.
      if (r.kind == "view") views.push_back(r.fields["view"].get<std::string>());
    });
  }
  void TearDown() override {
    // The player must go here and not with the fixture's members. views is declared after player_
    // and so is destroyed first, and a view record written during the player's tear-down would
    // then reach a dead vector.
    player_.reset();
    StaticStateTest::TearDown();
  }
  // Steps until the frame counter reaches the target and does nothing if it is already there or
  // past. After Started(false) the counter is 0, so RunTo(100) makes 100 more steps.
  void RunTo(int frame) {
    while (player_->frame() < frame) player_->Step();
  }
  // A shell started (frame 0) and, with `throughSplash`, past the start view.
  Shell Started(bool throughSplash) {
    // MakeShell only builds the objects; Init runs in the Step below. A test that must change a
    // field before Init therefore calls MakeShell itself, as the splashSeconds test does.
    Shell s = MakeShell();
    player_->Step();
    // Past the start view the state is Info, the menu is bound, and its call list already holds
    // three entries.
    if (throughSplash) RunTo(kSplashEndFrame);
    return s;
  }

  std::unique_ptr<engine::Player> player_;
  std::vector<std::string> views;  // the "view" trace records, in order
};

TEST_F(ShellTest, InitJoinsTheEventsLoadsTheStartViewAndEntersSplash) {
  ViewStateController::currentView = AppView::CameraView;  // left over from an earlier scene
  Shell s = Started(false);
  EXPECT_EQ(ViewStateController::currentView, AppView::Splash);
  // The whole list is compared, which also proves that the menu is not bound yet; Bind comes when
  // the start view ends.
  EXPECT_EQ(s.menu->calls, (Calls{"AddCloseRequested", "AddInfoRequested"}));
  EXPECT_EQ(TouchInput::SingleTap.size(), 1u);
  EXPECT_EQ(TouchInput::DoubleTap.size(), 1u);
  EXPECT_EQ(TouchInput::BackPressed.size(), 1u);
  ASSERT_TRUE(s.controller->splashView);
  ASSERT_TRUE(s.controller->infoPanel);
  EXPECT_EQ(s.controller->infoPanel->title, ViewStateController::kDefaultInfoTitle);
  EXPECT_EQ(s.controller->infoPanel->Closed.size(), 1u);
  EXPECT_TRUE(s.controller->splashView->startImages[2]);
  EXPECT_FALSE(s.controller->infoPanel->textSkin);  // loaded only when the splash ends
  // The one coroutine is the splash wait.
  EXPECT_EQ(player_->runningCoroutines(), 1u);
  // The left-over CameraView does not show up here: the stale value was replaced before any view
  // was recorded.
  EXPECT_EQ(views, Calls{"Splash"});
  // The start view is drawn in the frame of Init.
  EXPECT_EQ(engine::GuiDrawList::Last().OfKind(engine::GuiDrawKind::Box).size(), 1u);
}

TEST_F(ShellTest, InformationPanelReplacesTheStartViewFourSecondsAfterInit) {
  Shell s = Started(false);
  // One frame early, at 239 / 60 = 3.98 s, nothing may have changed. Together with frame 240 this
  // pins the switch to a single step.
  RunTo(kSplashEndFrame - 1);
  EXPECT_EQ(ViewStateController::currentView, AppView::Splash);
  EXPECT_EQ(s.menu->calls.size(), 2u);
  RunTo(kSplashEndFrame);
  // An exact comparison of doubles: the clock must read 4.0 at frame 240 with no accumulated
  // rounding error.
  EXPECT_EQ(player_->time(), 4.0);
  EXPECT_EQ(ViewStateController::currentView, AppView::Info);
  // Bound in the same step, after the state became Info.
  EXPECT_EQ(s.menu->calls, (Calls{"AddCloseRequested", "AddInfoRequested", "Bind in Info"}));
  // The images stay in the list after unloading and only their pixels are given up, so the loop
  // can still dereference them.
  for (const auto& image : s.controller->splashView->startImages)
    EXPECT_TRUE(image->pixelsReleased());
  EXPECT_TRUE(s.controller->infoPanel->textSkin);
  // The panel's box is already in this frame's draw list, so no empty frame lies between the two
  // views.
  EXPECT_NE(engine::GuiDrawList::Last().Find(engine::GuiDrawKind::Box,
                                             ViewStateController::kDefaultInfoTitle),
            nullptr);
  // The routine yields one more frame after it switches the view, so it leaves the running count
  // at frame 241, not 240.
  RunTo(kSplashEndFrame + 1);
  EXPECT_EQ(player_->runningCoroutines(), 0u);
  EXPECT_EQ(views, (Calls{"Splash", "Info"}));
}

TEST_F(ShellTest, SplashSecondsIsReadWhenTheCoroutineStarts) {
  Shell s = MakeShell();
  // Set before the first Step, which starts the coroutine. 1.5 s at 60 frames a second is 90
  // frames, hence the checks at 89 and 90.
  s.controller->splashSeconds = 1.5f;
  player_->Step();
  s.controller->splashSeconds = 10.0f;  // too late: the wait has begun
  RunTo(89);
  EXPECT_EQ(ViewStateController::currentView, AppView::Splash);
  RunTo(90);
  EXPECT_EQ(ViewStateController::currentView, AppView::Info);
}

// The first three are raised on the static TouchInput hub, the next two on the menu handler and
// the last on the information panel.
enum class Trigger { SingleTap, DoubleTap, Back, InfoRequested, MenuClosed, InfoClosed };

// One transition: the state before, the event, the state after. cameraTap expects exactly one
// OnCameraTap on the menu, and quit expects a quit request.
struct TableRow {
  const char* name;
  AppView from;
  Trigger trigger;
  AppView to;
  bool cameraTap;
  bool quit;
};

class ViewStateTable : public ShellTest, public testing::WithParamInterface<TableRow> {};

TEST_P(ViewStateTable, EachTriggerWritesTheStateOfItsRow) {
  const TableRow& row = GetParam();
  // Runs past the splash so that the coroutine cannot overwrite the row's state, and so that the
  // panel and the menu are fully set up.
  Shell s = Started(true);
  ViewStateController::currentView = row.from;
  // Drops the three calls made at start-up, so the comparison below sees just what the trigger
  // caused.
  s.menu->calls.clear();
  switch (row.trigger) {
    case Trigger::SingleTap:
      TouchInput::SingleTap.Raise();
      break;
    case Trigger::DoubleTap:
      TouchInput::DoubleTap.Raise();
      break;
    case Trigger::Back:
      TouchInput::BackPressed.Raise();
      break;
    case Trigger::InfoRequested:
      s.menu->InfoRequested.Raise();
      break;
    case Trigger::MenuClosed:
      s.menu->CloseRequested.Raise();
      break;
    case Trigger::InfoClosed:
      s.controller->infoPanel->Closed.Raise();
      break;
  }
  EXPECT_EQ(ViewStateController::currentView, row.to);
  // Compares the full list, so a row without cameraTap also fails if the trigger makes any other
  // recorded call on the menu.
  EXPECT_EQ(s.menu->calls, row.cameraTap ? Calls{"OnCameraTap"} : Calls{});
  EXPECT_EQ(player_->quitRequested(), row.quit);
}

// Taps and Back depend on the state, while the rows for the menu and panel events give one target
// whatever the state, even InfoClosed in Splash. Back walks outwards: from Options to CameraView,
// then to Info, and a third press quits.
INSTANTIATE_TEST_SUITE_P(
    Rows, ViewStateTable,
    testing::Values(
        TableRow{"SingleTapInSplash", AppView::Splash, Trigger::SingleTap, AppView::Splash, false,
                 false},
        TableRow{"SingleTapInInfo", AppView::Info, Trigger::SingleTap, AppView::Info, false, false},
        TableRow{"SingleTapInOptions", AppView::Options, Trigger::SingleTap, AppView::Options,
                 false, false},
        TableRow{"SingleTapInCameraView", AppView::CameraView, Trigger::SingleTap,
                 AppView::CameraView, true, false},
        TableRow{"DoubleTapInSplash", AppView::Splash, Trigger::DoubleTap, AppView::Splash, false,
                 false},
        TableRow{"DoubleTapInInfo", AppView::Info, Trigger::DoubleTap, AppView::Info, false, false},
        TableRow{"DoubleTapInOptions", AppView::Options, Trigger::DoubleTap, AppView::Options,
                 false, false},
        TableRow{"DoubleTapInCameraView", AppView::CameraView, Trigger::DoubleTap, AppView::Options,
                 false, false},
        TableRow{"BackInSplash", AppView::Splash, Trigger::Back, AppView::Splash, false, false},
        TableRow{"BackInInfoQuits", AppView::Info, Trigger::Back, AppView::Info, false, true},
        TableRow{"BackInOptions", AppView::Options, Trigger::Back, AppView::CameraView, false,
                 false},
        TableRow{"BackInCameraView", AppView::CameraView, Trigger::Back, AppView::Info, false,
                 false},
        TableRow{"InfoRequestedInOptions", AppView::Options, Trigger::InfoRequested, AppView::Info,
                 false, false},
        TableRow{"InfoRequestedInCameraView", AppView::CameraView, Trigger::InfoRequested,
                 AppView::Info, false, false},
        TableRow{"MenuClosedInOptions", AppView::Options, Trigger::MenuClosed, AppView::CameraView,
                 false, false},
        TableRow{"MenuClosedInInfo", AppView::Info, Trigger::MenuClosed, AppView::CameraView, false,
                 false},
        TableRow{"InfoClosedInInfo", AppView::Info, Trigger::InfoClosed, AppView::CameraView, false,
                 false},
        TableRow{"InfoClosedInSplash", AppView::Splash, Trigger::InfoClosed, AppView::CameraView,
                 false, false}),
    [](const testing::TestParamInfo<TableRow>& info) { return std::string(info.param.name); });

TEST_F(ShellTest, ChoosingTheInformationItemThenClosingThePanelEndsInTheCameraView) {
  Shell s = Started(true);
  // The shell starts in Info here, so the panel has to be closed first: a double tap opens the
  // options from the camera view alone.
  s.controller->infoPanel->Closed.Raise();
  TouchInput::DoubleTap.Raise();
  ASSERT_EQ(ViewStateController::currentView, AppView::Options);
  s.menu->InfoRequested.Raise();
  EXPECT_EQ(ViewStateController::currentView, AppView::Info);
  s.controller->infoPanel->Closed.Raise();
  EXPECT_EQ(ViewStateController::currentView, AppView::CameraView);
}

TEST_F(ShellTest, DrawGuiDrawsTheMenuHiddenInEveryPassAndShownOnlyInOptions) {
  Shell s = Started(false);
  // The loop makes four steps in all, far fewer than the 240 of the start view, so the coroutine
  // does not change the state under test.
  for (AppView view : {AppView::Splash, AppView::Info, AppView::CameraView, AppView::Options}) {
    SCOPED_TRACE(AppViewName(view));
    ViewStateController::currentView = view;
    s.menu->drawLog.clear();
    // The secondary button gives the frame its pointer passes without making a tap.
    player_->QueueMouseDown({10, 10}, 1);
    player_->QueueMouseUp({10, 10}, 1);
    player_->Step();  // passes: Layout 0, MouseDown 1, MouseUp 2, Repaint 3
    if (view == AppView::Options) {
      // Each entry is the shown flag and the pass number. In Options the menu is drawn twice in
      // each pass, hidden and then shown, which gives 8 entries for 4 passes; the other views give
      // 4.
      EXPECT_EQ(s.menu->drawLog, (Calls{"false@0", "true@0", "false@1", "true@1", "false@2",
                                        "true@2", "false@3", "true@3"}));
    } else {
      EXPECT_EQ(s.menu->drawLog, (Calls{"false@0", "false@1", "false@2", "false@3"}));
    }
  }
}

TEST_F(ShellTest, ShutdownAfterTheSplashUnloadsTheStartViewAgainAndUnbinds) {
  Shell s = Started(true);
  s.controller->Shutdown();
  // The order is part of the check: both event handlers are removed before the menu is unbound.
  EXPECT_EQ(s.menu->calls, (Calls{"AddCloseRequested", "AddInfoRequested", "Bind in Info",
                                  "RemoveCloseRequested", "RemoveInfoRequested", "Unbind"}));
  EXPECT_TRUE(TouchInput::SingleTap.empty());
  EXPECT_TRUE(TouchInput::DoubleTap.empty());
  EXPECT_TRUE(TouchInput::BackPressed.empty());
  EXPECT_TRUE(s.menu->CloseRequested.empty());
  EXPECT_TRUE(s.menu->InfoRequested.empty());
  EXPECT_EQ(s.controller->infoPanel->Closed.size(),
            1u);  // stays; the panel goes with the controller
  // The splash had already released these pixels, so the second unload must tolerate images that
  // are empty.
  EXPECT_TRUE(s.controller->splashView->startImages[0]->pixelsReleased());
}

TEST_F(ShellTest, DestroyBeforeTheSplashEndsUnbindsAHandlerThatWasNeverBound) {
  Shell s = Started(false);
  RunTo(100);
  engine::Object::Destroy(s.app->gameObject());
  // Runs on to frame 250, beyond the moment the wait would have ended, so a surviving coroutine
  // would have switched the view to Info.
  RunTo(kSplashEndFrame + 10);
  // No Bind appears, yet Unbind is still sent: a menu handler must accept an Unbind without a Bind
  // before it.
  EXPECT_EQ(s.menu->calls, (Calls{"AddCloseRequested", "AddInfoRequested", "RemoveCloseRequested",
                                  "RemoveInfoRequested", "Unbind"}));
  EXPECT_EQ(ViewStateController::currentView,
            AppView::Splash);  // the coroutine went with the controller
  EXPECT_EQ(player_->runningCoroutines(), 0u);
  EXPECT_TRUE(TouchInput::SingleTap.empty());
}

TEST_F(ShellTest, AControllerDestroyedBeforeAppMainLeavesTheGestureHubOnItsOwn) {
  // The controller on an object created before AppMain's: a scene torn down
  // root by root destroys it first.
  auto* menu = engine::GameObject::Create("Menu")->AddComponent<shelltest::RecordingMenuHandler>();
  // Creation order matters here. MakeShell is not used because this test needs the controller and
  // AppMain on separate objects, the controller's being the older.
  auto* controller = engine::GameObject::Create("Controller")->AddComponent<ViewStateController>();
  controller->menuHandler = menu;
  auto* app = engine::GameObject::Create("App")->AddComponent<AppMain>();
  app->viewController = controller;
  RunTo(kSplashEndFrame);
  player_->DestroySceneObjects();
  EXPECT_TRUE(TouchInput::SingleTap.empty());
  EXPECT_TRUE(TouchInput::DoubleTap.empty());
  EXPECT_TRUE(TouchInput::BackPressed.empty());
  // A handler left in the hub would be called on a destroyed controller here, so the raise checks
  // by use what the empty() calls check by count.
  TouchInput::BackPressed.Raise();  // nothing left to call
}

TEST_F(ShellTest, AMenuHandlerDestroyedFirstIsSkippedAtShutdown) {
  Shell s = Started(true);
  // From here on s.menu points to a destroyed component and must not be read, which is why the
  // checks below look at the hub and not at the call list.
  engine::Object::DestroyImmediate(s.menu->gameObject());
  s.controller->Shutdown();
  EXPECT_TRUE(TouchInput::SingleTap.empty());
  player_->Step();  // drawing without the menu
}

TEST_F(ShellTest, AControllerWithoutAMenuHandlerDoesNotStart) {
  auto* controller = engine::GameObject::Create("Shell")->AddComponent<ViewStateController>();
  auto* app = controller->gameObject()->AddComponent<AppMain>();
  app->viewController = controller;
  // Three frames, so that an error repeated on each frame would be counted more than once below.
  player_->StepFrames(3);
  EXPECT_FALSE(controller->initialised());
  EXPECT_TRUE(TouchInput::SingleTap.empty());
  int reported = 0;
  for (const engine::LogEntry& e : player_->log())
    if (e.level == engine::LogLevel::Error &&
        e.text.find("menuHandler is not set") != std::string::npos)
      ++reported;
  EXPECT_EQ(reported, 1);
  engine::Object::DestroyImmediate(controller->gameObject());
}

TEST_F(ShellTest, SplashRoutineWaitsThenEndsAndCannotBeReset) {
  Shell s = Started(false);
  // A second routine, apart from the one the engine is running, and driven by hand. Its Dispose
  // therefore leaves the engine's own wait alone.
  std::unique_ptr<SplashRoutine> routine = s.controller->RunSplash();
  ASSERT_TRUE(routine->MoveNext());
  EXPECT_EQ(routine->Current(), engine::WaitForSeconds(4.0f));
  EXPECT_THROW(routine->Reset(), engine::NotSupportedError);
  routine->Dispose();
  // A disposed routine ends at once and skips the rest of its body, so the view stays Splash.
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(ViewStateController::currentView, AppView::Splash);
}

TEST_F(ShellTest, SplashRoutineYieldsOneFrameAfterEndingTheStartView) {
  Shell s = Started(false);
  std::unique_ptr<SplashRoutine> routine = s.controller->RunSplash();
  ASSERT_TRUE(routine->MoveNext());
  // The routine does not measure time: it hands out the wait and whoever drives it does the
  // waiting. This second call therefore ends the start view at once, with no frames stepped.
  ASSERT_TRUE(routine->MoveNext());
  EXPECT_EQ(routine->Current(), engine::Wait::NextFrame());
  EXPECT_EQ(ViewStateController::currentView, AppView::Info);
  EXPECT_FALSE(routine->MoveNext());
}

}  // namespace
}  // namespace viewer
