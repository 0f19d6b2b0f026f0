// AppMain: the error dialog and the AR kit's initialisation-error report, the
// per-frame poll, and whole runs through real input and a scene file.

#include "app/app_main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_components.h"
#include "app/shell_rig.h"
#include "app/touch_input.h"
#include "app/view_state_controller.h"
#include "platform/arkit/ar_main_behaviour.h"
#include "platform/arkit/sample_init_error_handler.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/player.h"
#include "platform/engine/gui/gui_draw_list.h"
#include "platform/engine/scene/project.h"
#include "platform/engine/scene/scene_loader.h"
#include "platform/engine/scene/scene_types.h"

namespace viewer {
namespace {

using engine::GuiDrawKind;
using engine::GuiDrawList;
using shelltest::MakeShell;
using shelltest::Shell;
using Calls = std::vector<std::string>;

// The frame by which the splash has ended: tests that run to it expect the Info view.
constexpr int kSplashEndFrame = 240;
constexpr int kEscape = static_cast<int>(engine::KeyCode::Escape);

// A controller that counts its per-frame hook.
class CountingController : public ViewStateController {
 public:
  int ticks = 0;
  void Tick() override { ++ticks; }
};

class AppMainTest : public shelltest::StaticStateTest {
 protected:
  void SetUp() override {
    StaticStateTest::SetUp();
    engine::PlayerOptions options;
    options.projectPath = shelltest::DemoProject();
    player_ = std::make_unique<engine::Player>(options);
    player_->SetTraceSink([this](const engine::TraceRecord& r) { trace.push_back(r); });
  }
  void TearDown() override {
    // Destroys the player first: its trace sink writes into trace, which is declared after player_
    // and would otherwise be destroyed before it. The static state is put back only once the
    // player is gone.
    player_.reset();
    StaticStateTest::TearDown();
  }
  // frame() is the last frame stepped, so RunTo(10) on a new player runs frames 0 to 10; a frame
  // already reached steps nothing.
  void RunTo(int frame) {
    while (player_->frame() < frame) player_->Step();
  }
  // Press in one frame, release in the next, as a scenario's tap.
  void Tap(engine::Vector2 topLeft) {
    player_->QueueMouseDown(topLeft);
    player_->Step();
    player_->QueueMouseUp(topLeft);
    player_->Step();
  }
  // Takes two frames and leaves the key up, so a later call is a fresh press.
  void PressBack() {
    player_->QueueKeyDown(kEscape);
    player_->Step();
    player_->QueueKeyUp(kEscape);
    player_->Step();
  }
  // The views the "view" trace records name, in order.
  Calls Views() const {
    Calls out;
    for (const auto& r : trace)
      if (r.kind == "view") out.push_back(r.fields["view"].get<std::string>());
    return out;
  }

  // The tests call this before AppMain is added, so that the kit already exists when AppMain
  // registers for its errors.
  arkit::ARMainBehaviour* MakeKit() {
    return engine::GameObject::Create("ARCamera")->AddComponent<arkit::ARMainBehaviour>();
  }

  std::unique_ptr<engine::Player> player_;
  std::vector<engine::TraceRecord> trace;
};

TEST_F(AppMainTest, AwakeAddsAnErrorDialogWhenTheObjectHasNone) {
  // No frame is stepped: adding the component already runs Awake.
  Shell s = MakeShell();
  ASSERT_TRUE(s.app->errorDialog);
  EXPECT_EQ(s.app->errorDialog->gameObject(), s.app->gameObject());
  EXPECT_EQ(s.app->gameObject()->GetComponents<arkit::SampleInitErrorHandler>().size(), 1u);
}

TEST_F(AppMainTest, AwakeKeepsTheErrorDialogAlreadyOnTheObject) {
  engine::GameObject* go = engine::GameObject::Create("App");
  auto* dialog = go->AddComponent<arkit::SampleInitErrorHandler>();
  auto* app = go->AddComponent<AppMain>();
  // The same instance, and just one: Awake must look for an existing dialog before adding its own.
  EXPECT_EQ(app->errorDialog.raw(), dialog);
  EXPECT_EQ(go->GetComponents<arkit::SampleInitErrorHandler>().size(), 1u);
  engine::Object::DestroyImmediate(go);
}

TEST_F(AppMainTest, InitErrorZeroChangesNothing) {
  arkit::ARMainBehaviour* kit = MakeKit();
  Shell s = MakeShell();
  player_->Step();
  // Code 0 means no error, so the shell must go on as if nothing was reported; the back key, which
  // works only through polling, proves it on the information panel.
  kit->ReportInitError(0);
  EXPECT_FALSE(s.app->initFailed);
  RunTo(kSplashEndFrame);
  PressBack();
  EXPECT_TRUE(player_->quitRequested());  // polling goes on
}

TEST_F(AppMainTest, InitErrorLeavesOnlyTheDialogAndStopsThePolling) {
  arkit::ARMainBehaviour* kit = MakeKit();
  auto* menu = engine::GameObject::Create("Menu")->AddComponent<shelltest::RecordingMenuHandler>();
  // Built by hand instead of with MakeShell, which would add a plain ViewStateController.
  engine::GameObject* go = engine::GameObject::Create("Shell");
  auto* controller = go->AddComponent<CountingController>();
  controller->menuHandler = menu;
  auto* app = go->AddComponent<AppMain>();
  app->viewController = controller;
  RunTo(10);
  EXPECT_EQ(controller->ticks, 11);  // frames 0 to 10
  const int drawsBefore = menu->drawFalse;

  kit->ReportInitError(-3);
  EXPECT_TRUE(app->initFailed);
  EXPECT_EQ(app->errorDialog->errorCode(), -3);
  // Pressed after the error: the engine gets the key, but no poll hands it to the hub, so nothing
  // quits and the latch stays false.
  player_->QueueKeyDown(kEscape);
  RunTo(kSplashEndFrame + 5);
  EXPECT_EQ(controller->ticks, 11);  // frame 0's Update ran too; none since the error
  EXPECT_FALSE(player_->quitRequested());
  // One handler is still subscribed, so the missing reaction comes from the stopped polling and
  // not from a lost subscription.
  EXPECT_TRUE(TouchInput::BackPressed.size() == 1u && !TouchInput::backLatched);
  // Equal counts mean the menu's Draw(false) has not been called since the error.
  EXPECT_EQ(menu->drawFalse, drawsBefore);
  // The splash still ends and binds the menu, but only the dialog is drawn.
  EXPECT_EQ(ViewStateController::currentView, AppView::Info);
  EXPECT_EQ(menu->calls.back(), "Bind in Info");
  const GuiDrawList& list = GuiDrawList::Last();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].kind, GuiDrawKind::Box);
  EXPECT_EQ(list[0].text, app->errorDialog->text());
  EXPECT_NE(list[0].text.find(arkit::SampleInitErrorHandler::MessageFor(-3)), std::string::npos);
  EXPECT_EQ(list[0].rect, engine::Rect(0, 0, 640, 1136));

  kit->ReportInitError(0);  // no way back
  player_->Step();
  EXPECT_TRUE(app->initFailed);
}

TEST_F(AppMainTest, AnErrorReportedBeforeAwakeArrivesAtTheRegistration) {
  arkit::ARMainBehaviour* kit = MakeKit();
  // No listener exists yet; the kit has to keep the code and deliver it when AppMain registers in
  // Awake.
  kit->ReportInitError(-2);
  Shell s = MakeShell();
  EXPECT_TRUE(s.app->initFailed);
  EXPECT_EQ(s.app->errorDialog->errorCode(), -2);
  player_->Step();
  EXPECT_EQ(s.menu->drawFalse, 0);
  EXPECT_EQ(GuiDrawList::Last().size(), 1u);
}

TEST_F(AppMainTest, WithoutAKitTheShellRunsWithoutErrorReporting) {
  Shell s = MakeShell();
  RunTo(kSplashEndFrame);
  EXPECT_FALSE(s.app->initFailed);
  EXPECT_EQ(ViewStateController::currentView, AppView::Info);
  // The destruction takes effect in the step that follows, and the menu is then released, which
  // the double records as Unbind.
  engine::Object::Destroy(s.app->gameObject());
  player_->Step();
  EXPECT_EQ(s.menu->calls.back(), "Unbind");
}

TEST_F(AppMainTest, RealInputWalksEveryViewStateAndTheBackKeyQuitsFromTheInformationPanel) {
  Shell s = MakeShell();
  player_->Step();
  PressBack();  // during the start view: nothing
  Tap({320, 500});
  Tap({320, 500});  // a double tap: nothing either
  EXPECT_EQ(ViewStateController::currentView, AppView::Splash);
  RunTo(kSplashEndFrame);
  ASSERT_EQ(ViewStateController::currentView, AppView::Info);

  // Close the panel with its button; the backdrop takes the tap, so no camera tap follows.
  const engine::Rect button = GuiDrawList::Last().OfKind(GuiDrawKind::Button).at(0).rect;
  Tap({button.x + 5, button.y + 5});
  EXPECT_EQ(ViewStateController::currentView, AppView::CameraView);
  // Waits past the 500 ms double-tap window, after which a pending single tap would have reached
  // the menu as OnCameraTap.
  player_->StepFrames(60);
  EXPECT_EQ(s.menu->calls.back(), "Bind in Info");

  Tap({320, 500});  // a single tap in the camera view reaches the menu handler
  player_->StepFrames(40);
  EXPECT_EQ(s.menu->calls.back(), "OnCameraTap");

  Tap({320, 500});
  // The releases are about 14 pixels apart, under the limit of 64, a tenth of the 640 pixel side,
  // so they form a double tap.
  Tap({330, 510});
  EXPECT_EQ(ViewStateController::currentView, AppView::Options);
  player_->StepFrames(40);
  EXPECT_EQ(s.menu->calls.back(), "OnCameraTap");  // no single tap after the double
  EXPECT_GT(s.menu->drawTrue, 0);

  player_->StepFrames(60);
  PressBack();
  EXPECT_EQ(ViewStateController::currentView, AppView::CameraView);
  // The back key stays latched for a second after a press; without the wait the next press would
  // raise nothing.
  player_->StepFrames(62);
  PressBack();
  EXPECT_EQ(ViewStateController::currentView, AppView::Info);
  EXPECT_FALSE(player_->quitRequested());
  player_->StepFrames(62);
  PressBack();
  EXPECT_TRUE(player_->quitRequested());
  EXPECT_EQ(ViewStateController::currentView, AppView::Info);
  // The early back press and the double tap during the splash left no entry, and the last back
  // press quits without changing the view.
  EXPECT_EQ(Views(), (Calls{"Splash", "Info", "CameraView", "Options", "CameraView", "Info"}));
}

TEST(AppComponents, RegistersTheShellsSceneFieldsInDeclaredOrder) {
  RegisterAppComponents();
  auto names = [](const engine::ComponentType* t) {
    Calls out;
    for (const auto& f : t->fields) out.push_back(f.name);
    return out;
  };
  const engine::ComponentType* app = engine::ComponentRegistry::Instance().Find("AppMain");
  ASSERT_NE(app, nullptr);
  // Exact lists: adding, removing or reordering a registered field must be matched here.
  EXPECT_EQ(names(app), Calls{"viewController"});
  const engine::ComponentType* controller =
      engine::ComponentRegistry::Instance().Find("ViewStateController");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(names(controller), (Calls{"infoTitle", "menuHandler", "splashSeconds"}));
}

// References are given as object names: AppMain's viewController names App, the object that
// carries both components.
constexpr const char* kShellScene = R"({
  "objects": [
    {"name": "Menu", "components": [{"type": "RecordingMenuHandler"}]},
    {"name": "App",
     "components": [
       {"type": "ViewStateController",
        "fields": {"infoTitle": "About the demo", "menuHandler": "Menu", "splashSeconds": 4.0}},
       {"type": "AppMain", "fields": {"viewController": "App"}}
     ]}
  ]
})";

TEST_F(AppMainTest, ASceneWithAppMainRunsThroughTheSplashIntoTheInformationPanel) {
  RegisterAppComponents();
  // The double belongs to the tests, so it must be registered here before the scene text that
  // names its type is loaded.
  engine::ComponentRegistry::Instance().Register<shelltest::RecordingMenuHandler>(
      "RecordingMenuHandler");
  engine::SceneLoader loader{engine::Project()};
  loader.LoadSceneText(kShellScene, "shell.json");
  auto* app = engine::Object::FindObjectOfType<AppMain>();
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(app->viewController);
  EXPECT_EQ(app->viewController->infoTitle, "About the demo");

  player_->Step();
  EXPECT_EQ(ViewStateController::currentView, AppView::Splash);
  const auto splash = GuiDrawList::Last().OfKind(GuiDrawKind::Box);
  ASSERT_EQ(splash.size(), 1u);
  ASSERT_TRUE(splash[0].texture);
  // 1136 / 640 is 1.775, which fits 16:9 at 1.778, as the image's name says.
  EXPECT_EQ(splash[0].texture->resourcePath(), "splash/start-16x9");

  // One frame has run already, so another 4.0 seconds carry the scene past its splashSeconds of
  // 4.0.
  player_->StepSeconds(4.0);
  EXPECT_EQ(ViewStateController::currentView, AppView::Info);
  const GuiDrawList& list = GuiDrawList::Last();
  EXPECT_NE(list.Find(GuiDrawKind::Box, "About the demo"), nullptr);
  EXPECT_EQ(list.OfKind(GuiDrawKind::Label).size(), 1u);
  EXPECT_EQ(list.OfKind(GuiDrawKind::Button).size(), 1u);
  EXPECT_EQ(Views(), (Calls{"Splash", "Info"}));
  // A run can pass the checks above and still log errors, so the log is searched as well.
  for (const engine::LogEntry& e : player_->log())
    EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

}  // namespace
}  // namespace viewer
