// The options menu handler: each option against what the device's cameras
// accept, the camera switch and its fallback, extended tracking over several
// targets, the full-screen hand-over, the kit's start and pause callbacks,
// the focus sequence of a camera tap, binding and unbinding, and one pass
// through the drawn menu of a running app shell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_main.h"
#include "app/touch_input.h"
#include "app/view_state_controller.h"
#include "ar/focus_mode_routine.h"
#include "ar/options_menu_handler.h"
#include "gui/info_panel.h"
#include "platform/arkit/camera_device.h"
#include "platform/arkit/device_profile.h"
#include "platform/arkit/image_target_behaviour.h"
#include "platform/arkit/scripted_tracking.h"
#include "platform/arkit/tracker_manager.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/gui/gui_draw_list.h"
#include "platform/engine/core/trace.h"
#include "support/viewer_state.h"
#include "video/surface_rig.h"

namespace viewer {
namespace {

using arkit::CameraDevice;
using arkit::CameraDirection;
using arkit::DeviceProfile;
using arkit::FocusMode;
using engine::GameObject;
using engine::Player;

// Runs an OptionsMenuHandler inside a frame-stepped Player and checks each menu action by the
// camera and tracker calls it causes, the toggle state it leaves and the close or information
// requests it raises. Calls are read from the player's trace as short strings, so a test can
// compare order, arguments and results in one list. A scene is built, stepped once so the kit
// starts, bound, and its record is then cleared before the action under test. Later steps are
// needed only where a coroutine, a tracking report or a video must advance. The last test leaves
// binding to the app shell and clicks on drawn controls instead.
std::string DemoProject() {
  return std::string(ARVIEWER_SOURCE_DIR) + "/examples/demo";
}

// A click on a toggle as the GUI reports it: the drawn value flips.
void Click(GuiToggle* toggle) {
  // Going through ApplyShown runs the handler's subscription. Tests that write isOn directly only
  // prepare a shown state: no camera call follows, as the exact call lists of the camera tests
  // confirm.
  toggle->ApplyShown(!toggle->isOn);
}
void Choose(GuiRadioGroup* group, int index) {
  // Turning one option on also turns the other off: after the front camera is chosen, optionOn
  // reads {true, false}.
  group->ApplyOptionShown(index, true);
}

class OptionsMenuHandlerTest : public viewertest::ViewerStateTest {};

// The kit (unless left out), the handler, and what they do: the kit's
// camera and tracker calls as "Op(args)=result", and the menu's requests.
class MenuScene {
 public:
  // The player must exist before the kit and the menu object are created, and the profile has to
  // be in place before the first frame, because that is when the kit starts the camera. The scene
  // never steps here, so a test can still add targets or videos that start in the same first
  // frame.
  explicit MenuScene(DeviceProfile profile = DeviceProfile::Default(), bool withKit = true,
                     const std::string& project = surfacetest::ClipsProject())
      : player(surfacetest::Options(project)) {
    // The sink captures this, so a scene has to stay where it was built; a copied or moved scene
    // would still write to the old one.
    player.SetTraceSink([this](const engine::TraceRecord& r) {
      if (r.kind != "camera") return;
      std::string op = r.fields.value("op", "");
      // The prefix is 13 characters long, so "CameraDevice.Stop" becomes "Stop" while
      // "ImageTracker.Stop" keeps its name. That keeps the two kinds of stop apart in the expected
      // lists.
      if (op.rfind("CameraDevice.", 0) == 0) op = op.substr(13);
      std::string args;
      // The key order fixes the argument order, and values are joined without a separator.
      for (const char* key : {"direction", "mode", "on", "target"}) {
        if (!r.fields.contains(key)) continue;
        // A string is taken raw because dump() would add quotes; other types are dumped, so a
        // boolean gives "SetFlashTorchMode(true)".
        args += r.fields[key].is_string() ? r.fields[key].get<std::string>() : r.fields[key].dump();
      }
      // A record without a result field reads as false, the same as a refused call.
      calls.push_back(op + "(" + args +
                      ")=" + (r.fields.value("result", false) ? "true" : "false"));
    });
    CameraDevice::SetProfile(profile);
    if (withKit) kit = surfacetest::MakeKit();
    menu = GameObject::Create("Menu")->AddComponent<OptionsMenuHandler>();
    menu->AddCloseRequested(engine::Delegate<>(&closes, [this] { ++closes; }));
    menu->AddInfoRequested(engine::Delegate<>(&infos, [this] { ++infos; }));
  }

  // The kit starts in the first frame (camera, then tracker), then the shell binds.
  void StartAndBind() {
    player.Step();
    menu->Bind();
    // Drops the kit's start-up calls and the focus call that comes with binding, so the exact
    // lists in the tests begin with the action under test.
    calls.clear();
  }
  // Usable before Bind as well: View() supplies the view on demand, whereas the handler's view
  // field stays null until something has asked for it.
  OptionsMenuView& view() { return *menu->View(); }
  // Compares whole strings, result included, so "Init(Back)=true" does not match a refused Init.
  // The parameter hides the member of the same name, which a static function could not read
  // anyway.
  static bool Has(const std::vector<std::string>& calls, const std::string& call) {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }

  // Declared before the player: its tear-down still writes records.
  std::vector<std::string> calls;
  Player player;
  // Stays null in a scene made without a kit.
  arkit::ARMainBehaviour* kit = nullptr;
  OptionsMenuHandler* menu = nullptr;
  int closes = 0;
  int infos = 0;
};

// Only the back camera loses its torch, which makes SetFlashTorchMode(true) return false there.
DeviceProfile WithoutTorch() {
  DeviceProfile p = DeviceProfile::Default();
  p.back.torch = false;
  return p;
}
// Refuses one mode only; the other focus modes keep the answers of the default profile.
DeviceProfile WithoutContinuousFocus() {
  DeviceProfile p = DeviceProfile::Default();
  p.back.SetAccepts(FocusMode::ContinuousAuto, false);
  return p;
}
// With no front camera, Init(Front) returns false, which is what sets off the fallback.
DeviceProfile WithoutFrontCamera() {
  DeviceProfile p = DeviceProfile::Default();
  p.front.present = false;
  return p;
}

// ---- extended tracking ----

TEST_F(OptionsMenuHandlerTest, ExtendedTrackingWithNoActiveTargetSucceedsWithoutKitCalls) {
  MenuScene scene;
  auto* idle = surfacetest::MakeTarget("NotInView")->GetComponent<arkit::ImageTargetBehaviour>();
  scene.StartAndBind();
  Click(scene.view().extendedTrackingToggle);
  // With no active target there is nobody to refuse, so the request counts as a success and the
  // option stays on. The idle target is not switched on along the way.
  EXPECT_TRUE(scene.view().extendedTrackingToggle->isOn);
  EXPECT_TRUE(OptionsMenuHandler::ExtendedTracking());
  EXPECT_TRUE(scene.calls.empty());
  EXPECT_FALSE(idle->ImageTarget()->extendedTracking());
  EXPECT_EQ(scene.closes, 1);
}

TEST_F(OptionsMenuHandlerTest, ExtendedTrackingRefusedByOneTargetIsOffButEveryTargetIsAsked) {
  MenuScene scene;
  std::vector<arkit::ImageTargetBehaviour*> targets;
  for (const char* name : {"Stones", "Chips", "Tarmac"}) {
    targets.push_back(surfacetest::MakeTarget(name)->GetComponent<arkit::ImageTargetBehaviour>());
    arkit::ScriptedTracking::Instance().SetStatus(name, arkit::TrackableStatus::Tracked);
  }
  // The refusing target is the middle one, so the call for Tarmac proves that the loop goes on
  // after a refusal instead of stopping at Chips.
  targets[1]->refuseExtendedTracking = true;
  scene.StartAndBind();
  scene.player.Step();  // the tracking update reports the three targets found
  scene.calls.clear();

  Click(scene.view().extendedTrackingToggle);
  EXPECT_EQ(scene.calls,
            (std::vector<std::string>{"ImageTarget.StartExtendedTracking(Stones)=true",
                                      "ImageTarget.StartExtendedTracking(Chips)=false",
                                      "ImageTarget.StartExtendedTracking(Tarmac)=true"}));
  EXPECT_FALSE(scene.view().extendedTrackingToggle->isOn);
  EXPECT_FALSE(OptionsMenuHandler::ExtendedTracking());
  // A refusal does not roll back the others: the option shows off while Stones and Tarmac still
  // track extended. The next click therefore goes from off to on and asks all three again.
  EXPECT_TRUE(targets[2]->ImageTarget()->extendedTracking());
  int warnings = 0;
  for (const engine::LogEntry& e : scene.player.log())
    warnings += e.text == OptionsMenuHandler::kExtendedTrackingWarning ? 1 : 0;
  EXPECT_EQ(warnings, 1);
  // A refused option closes the menu just like an accepted one. The two later clicks bring the
  // count to 3.
  EXPECT_EQ(scene.closes, 1);

  // Now every target accepts; switching off stops it on all of them.
  targets[1]->refuseExtendedTracking = false;
  Click(scene.view().extendedTrackingToggle);
  EXPECT_TRUE(scene.view().extendedTrackingToggle->isOn);
  EXPECT_TRUE(OptionsMenuHandler::ExtendedTracking());
  for (auto* t : targets) EXPECT_TRUE(t->ImageTarget()->extendedTracking());
  Click(scene.view().extendedTrackingToggle);
  EXPECT_FALSE(scene.view().extendedTrackingToggle->isOn);
  EXPECT_FALSE(OptionsMenuHandler::ExtendedTracking());
  for (auto* t : targets) EXPECT_FALSE(t->ImageTarget()->extendedTracking());
  EXPECT_EQ(scene.closes, 3);
}

// ---- flash ----

TEST_F(OptionsMenuHandlerTest, FlashFollowsTheBackCamerasTorch) {
  MenuScene scene;
  scene.StartAndBind();
  Click(scene.view().flashToggle);
  EXPECT_TRUE(scene.view().flashToggle->isOn);
  EXPECT_TRUE(CameraDevice::Instance().TorchOn());
  Click(scene.view().flashToggle);
  EXPECT_FALSE(scene.view().flashToggle->isOn);
  EXPECT_FALSE(CameraDevice::Instance().TorchOn());
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"SetFlashTorchMode(true)=true",
                                                   "SetFlashTorchMode(false)=true"}));
  EXPECT_EQ(scene.closes, 2);
}

TEST_F(OptionsMenuHandlerTest, FlashRefusedByTheCameraIsCleared) {
  MenuScene scene(WithoutTorch());
  scene.StartAndBind();
  Click(scene.view().flashToggle);
  EXPECT_FALSE(scene.view().flashToggle->isOn);
  // The single entry also shows that clearing the toggle after a refusal does not act like a
  // click, which would have added a SetFlashTorchMode(false).
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"SetFlashTorchMode(true)=false"}));
  EXPECT_EQ(scene.closes, 1);
}

TEST_F(OptionsMenuHandlerTest, FlashOnTheFrontCameraIsRequestedButCleared) {
  DeviceProfile profile = DeviceProfile::Default();
  profile.front.torch = true;  // even a front camera that has a torch
  MenuScene scene(profile);
  scene.StartAndBind();
  Choose(scene.view().cameraChoice, OptionsMenuView::kFrontCameraIndex);
  ASSERT_TRUE(scene.menu->frontCamera);
  // Removes the calls of the camera switch, leaving only the torch request to compare.
  scene.calls.clear();
  Click(scene.view().flashToggle);
  // The camera accepted the call, yet the option is cleared: while the front camera is chosen, the
  // handler does not let the flash option stay on, whatever the device answers.
  EXPECT_FALSE(scene.view().flashToggle->isOn);
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"SetFlashTorchMode(true)=true"}));
  EXPECT_TRUE(CameraDevice::Instance().TorchOn());  // not switched off again
}

// ---- autofocus ----

TEST_F(OptionsMenuHandlerTest, AutofocusOnAndOffRecordTheAppliedMode) {
  MenuScene scene;
  scene.StartAndBind();
  ASSERT_TRUE(scene.view().autofocusToggle->isOn);  // applied when the kit started
  // The applied mode follows the accepted request: off records Normal, on records ContinuousAuto,
  // with one camera call per click.
  Click(scene.view().autofocusToggle);
  EXPECT_FALSE(scene.view().autofocusToggle->isOn);
  EXPECT_EQ(scene.view().AppliedFocusMode(), FocusMode::Normal);
  Click(scene.view().autofocusToggle);
  EXPECT_TRUE(scene.view().autofocusToggle->isOn);
  EXPECT_EQ(scene.view().AppliedFocusMode(), FocusMode::ContinuousAuto);
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"SetFocusMode(Normal)=true",
                                                   "SetFocusMode(ContinuousAuto)=true"}));
  EXPECT_EQ(scene.closes, 2);
}

TEST_F(OptionsMenuHandlerTest, AutofocusRefusedIsClearedAndNormalRefusedChangesNothing) {
  DeviceProfile profile = WithoutContinuousFocus();
  MenuScene scene(profile);
  scene.StartAndBind();
  EXPECT_FALSE(scene.view().autofocusToggle->isOn);  // refused when the kit started
  Click(scene.view().autofocusToggle);
  EXPECT_FALSE(scene.view().autofocusToggle->isOn);
  EXPECT_EQ(scene.view().AppliedFocusMode(), FocusMode::Normal);

  // Continuous accepted, then normal refused: the option goes off, the record stays.
  profile.back.SetAccepts(FocusMode::ContinuousAuto, true);
  profile.back.SetAccepts(FocusMode::Normal, false);
  // Changes the answers of the device while it runs, without a restart. From here a click to on is
  // accepted and a click to off is refused.
  CameraDevice::SetProfile(profile);
  Click(scene.view().autofocusToggle);
  ASSERT_EQ(scene.view().AppliedFocusMode(), FocusMode::ContinuousAuto);
  // This refusal differs from the earlier one. The option still ends off, but the record keeps
  // ContinuousAuto because the device never took Normal. The three clicks, two of them refused,
  // each close the menu.
  Click(scene.view().autofocusToggle);
  EXPECT_FALSE(scene.view().autofocusToggle->isOn);
  EXPECT_EQ(scene.view().AppliedFocusMode(), FocusMode::ContinuousAuto);
  EXPECT_EQ(scene.closes, 3);
}

// ---- camera choice ----

TEST_F(OptionsMenuHandlerTest, FrontCameraRestartsTheCameraAroundTheTracker) {
  MenuScene scene;
  scene.StartAndBind();
  // Set directly, without a click, so the list below starts with the tracker and holds no torch
  // call.
  scene.view().flashToggle->isOn = true;
  Choose(scene.view().cameraChoice, OptionsMenuView::kFrontCameraIndex);
  // The order matters: the tracker stops before its camera goes away and starts again only once
  // the new camera runs.
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"ImageTracker.Stop()=true", "Stop()=true",
                                                   "Deinit()=true", "Init(Front)=true",
                                                   "Start()=true", "ImageTracker.Start()=true"}));
  EXPECT_TRUE(scene.menu->frontCamera);
  EXPECT_FALSE(scene.view().flashToggle->isOn);  // cleared first
  EXPECT_EQ(scene.view().cameraChoice->optionOn, (std::vector<bool>{true, false}));
  EXPECT_EQ(CameraDevice::Instance().ActiveDirection(), CameraDirection::Front);
  EXPECT_EQ(scene.closes, 1);
}

TEST_F(OptionsMenuHandlerTest, FrontCameraThatFailsFallsBackToTheBackCamera) {
  MenuScene scene(WithoutFrontCamera());
  scene.StartAndBind();
  scene.view().flashToggle->isOn = true;
  int selected = 0;
  // A second subscriber beside the handler's own. It counts how often the group reports a
  // selection, which tells a user's choice from a change made by the handler.
  scene.view().cameraChoice->Selected.Add(
      engine::Delegate<int>(&selected, [&](int) { ++selected; }));
  Choose(scene.view().cameraChoice, OptionsMenuView::kFrontCameraIndex);
  // Two rounds of the same sequence. In the first, Init(Front) fails, so Start fails too, while
  // the tracker starts regardless. In the second, Stop and Deinit return false because no camera
  // is running, and those refusals do not keep Init(Back) from being tried.
  EXPECT_EQ(scene.calls, (std::vector<std::string>{
                             "ImageTracker.Stop()=true", "Stop()=true", "Deinit()=true",
                             "Init(Front)=false", "Start()=false", "ImageTracker.Start()=true",
                             "ImageTracker.Stop()=true", "Stop()=false", "Deinit()=false",
                             "Init(Back)=true", "Start()=true", "ImageTracker.Start()=true"}));
  EXPECT_FALSE(scene.menu->frontCamera);
  EXPECT_FALSE(scene.view().flashToggle->isOn);
  EXPECT_EQ(scene.view().cameraChoice->optionOn, (std::vector<bool>{false, true}));
  EXPECT_EQ(selected, 1);  // the user's choice only; the fallback raises nothing
  EXPECT_EQ(CameraDevice::Instance().ActiveDirection(), CameraDirection::Back);
  // The fallback belongs to the same choice, so two restarts still close the menu once.
  EXPECT_EQ(scene.closes, 1);
}

TEST_F(OptionsMenuHandlerTest, BackCameraLeavesTheFlashOptionAlone) {
  MenuScene scene;
  scene.StartAndBind();
  Choose(scene.view().cameraChoice, OptionsMenuView::kFrontCameraIndex);
  // Choosing the front camera clears the flash option, so it is set again by hand to show that the
  // way back does not touch it.
  scene.view().flashToggle->isOn = true;
  scene.calls.clear();
  Choose(scene.view().cameraChoice, OptionsMenuView::kBackCameraIndex);
  EXPECT_TRUE(scene.view().flashToggle->isOn);
  EXPECT_FALSE(scene.menu->frontCamera);
  EXPECT_TRUE(MenuScene::Has(scene.calls, "Init(Back)=true"));
  EXPECT_EQ(scene.closes, 2);
}

TEST_F(OptionsMenuHandlerTest, RestartBackCameraSkipsTheDeinitialisation) {
  MenuScene scene;
  scene.StartAndBind();
  // Set by hand to have something to reset; the device itself is still on the back camera.
  scene.menu->frontCamera = true;
  scene.menu->RestartBackCamera();
  // No Deinit between Stop and Init: the stopped device is initialised again.
  EXPECT_EQ(scene.calls,
            (std::vector<std::string>{"ImageTracker.Stop()=true", "Stop()=true", "Init(Back)=true",
                                      "Start()=true", "ImageTracker.Start()=true"}));
  EXPECT_FALSE(scene.menu->frontCamera);
  EXPECT_EQ(arkit::CameraDevice::Instance().ActiveDirection(), arkit::CameraDirection::Back);
  // Called directly rather than through a menu choice, the restart asks for no close.
  EXPECT_EQ(scene.closes, 0);
}

TEST_F(OptionsMenuHandlerTest, CameraRestartWithTheTrackerStoppedLeavesItStopped) {
  MenuScene scene;
  scene.StartAndBind();
  // The switch restarts the tracker only if it was active beforehand, so one stopped earlier stays
  // stopped although the camera itself is restarted. The clear that follows removes this Stop from
  // the record.
  arkit::TrackerManager::Instance().GetImageTracker()->Stop();
  scene.calls.clear();
  Choose(scene.view().cameraChoice, OptionsMenuView::kFrontCameraIndex);
  EXPECT_FALSE(MenuScene::Has(scene.calls, "ImageTracker.Start()=true"));
  EXPECT_FALSE(arkit::TrackerManager::Instance().GetImageTracker()->IsActive());
}

// ---- full screen ----

TEST_F(OptionsMenuHandlerTest, FullScreenOnHandsOverTheLastPlayingVideo) {
  MenuScene scene;
  std::vector<surfacetest::SurfaceRig> videos;
  for (int i = 0; i < 3; ++i)
    videos.push_back(surfacetest::MakeSurface({.videoPath = "landscape_640x360.mp4"}));
  scene.StartAndBind();
  for (auto& v : videos) ASSERT_TRUE(surfacetest::StepUntilReady(scene.player, v));
  videos[0].Player().Play(false, 0.0f);
  videos[1].Player().Play(false, 0.0f);  // the third stays ready
  // Waits for the surfaces and not just the players, since a surface takes over its player's
  // status in its own update and would otherwise still show the old state.
  ASSERT_TRUE(surfacetest::StepUntil(scene.player, [&] {
    return videos[0].surface->PlaybackState() == 3 && videos[1].surface->PlaybackState() == 3;
  }));
  scene.view().flashToggle->isOn = true;

  // Of the three videos, the first two play and the third is only ready. The second is chosen: the
  // last one playing, not the last one in the scene.
  Click(scene.view().fullscreenToggle);
  EXPECT_TRUE(scene.menu->fullscreenVideo);
  // Directly after the click the video is only paused, rewound and covered by the loading icon.
  // Full-screen playback begins some frames later, which is why the status is checked again after
  // 0.4 s.
  EXPECT_EQ(videos[1].Player().GetStatus(), videoplayer::VideoStatus::Paused);
  EXPECT_LT(videos[1].Player().GetCurrentPosition(), 0.01f);  // rewound
  EXPECT_EQ(videos[1].IconTexture(), videos[1].loadingIcon);
  EXPECT_EQ(videos[0].Player().GetStatus(), videoplayer::VideoStatus::Playing);
  EXPECT_FALSE(scene.view().flashToggle->isOn);
  EXPECT_EQ(scene.closes, 1);

  scene.player.StepSeconds(0.4);
  EXPECT_EQ(videos[1].Player().GetStatus(), videoplayer::VideoStatus::PlayingFullscreen);
  EXPECT_EQ(videos[0].Player().GetStatus(), videoplayer::VideoStatus::Playing);
}

TEST_F(OptionsMenuHandlerTest, FullScreenWithNothingToHandOverOnlySetsTheFlag) {
  MenuScene scene;
  surfacetest::SurfaceRig onTextureOnly =
      surfacetest::MakeSurface({.videoPath = "landscape_640x360.mp4", .mediaKind = 0});
  scene.StartAndBind();
  ASSERT_TRUE(surfacetest::StepUntilReady(scene.player, onTextureOnly));
  scene.view().flashToggle->isOn = true;

  // With nothing playing, two clicks turn the flag on and off again without touching a video.
  Click(scene.view().fullscreenToggle);  // nothing plays
  EXPECT_TRUE(scene.menu->fullscreenVideo);
  Click(scene.view().fullscreenToggle);
  EXPECT_FALSE(scene.menu->fullscreenVideo);

  onTextureOnly.Player().Play(false, 0.0f);  // plays, but cannot go full screen
  ASSERT_TRUE(surfacetest::StepUntil(scene.player,
                                     [&] { return onTextureOnly.surface->PlaybackState() == 3; }));
  Click(scene.view().fullscreenToggle);
  scene.player.StepSeconds(0.4);
  EXPECT_EQ(onTextureOnly.Player().GetStatus(), videoplayer::VideoStatus::Playing);
  // Only a real hand-over clears the flash option. The three clicks here hand over nothing, yet
  // each of them closes the menu.
  EXPECT_TRUE(scene.view().flashToggle->isOn);
  EXPECT_EQ(scene.closes, 3);
}

// ---- about and close ----

TEST_F(OptionsMenuHandlerTest, AboutItemAsksForTheInformationPanelOnEveryClick) {
  MenuScene scene;
  scene.StartAndBind();
  // The item is a toggle used as a button: both directions of the flip ask for the panel, and
  // neither closes the menu.
  Click(scene.view().aboutItem);
  EXPECT_TRUE(scene.view().aboutItem->isOn);  // keeps the state the click gave it
  Click(scene.view().aboutItem);
  EXPECT_FALSE(scene.view().aboutItem->isOn);
  EXPECT_EQ(scene.infos, 2);
  EXPECT_EQ(scene.closes, 0);
  scene.view().closeButton->ApplyClick(true);
  EXPECT_EQ(scene.closes, 1);
  EXPECT_EQ(scene.infos, 2);
}

// ---- the kit's callbacks ----

TEST_F(OptionsMenuHandlerTest, PauseChecksTheFlashAndResumeClearsItAndReappliesAutofocus) {
  MenuScene scene;
  scene.StartAndBind();
  ASSERT_TRUE(scene.view().autofocusToggle->isOn);
  scene.player.SetPaused(true);
  EXPECT_TRUE(scene.view().flashToggle->isOn);
  // A marker value: had the resume recorded the mode it applies, this would read ContinuousAuto
  // afterwards.
  scene.view().set_AppliedFocusMode(FocusMode::TriggerAuto);
  scene.player.SetPaused(false);
  EXPECT_FALSE(scene.view().flashToggle->isOn);
  EXPECT_EQ(CameraDevice::Instance().CurrentFocusMode(), FocusMode::ContinuousAuto);
  EXPECT_TRUE(MenuScene::Has(scene.calls, "SetFocusMode(ContinuousAuto)=true"));
  EXPECT_EQ(scene.view().AppliedFocusMode(), FocusMode::TriggerAuto);  // not recorded
}

TEST_F(OptionsMenuHandlerTest, ResumeWithAutofocusOffLeavesTheFocusMode) {
  MenuScene scene;
  scene.StartAndBind();
  Click(scene.view().autofocusToggle);
  scene.player.SetPaused(true);
  scene.calls.clear();
  scene.player.SetPaused(false);
  // Searches for the bare name, so a focus call with any mode or result would fail the test, while
  // other camera calls are allowed.
  for (const std::string& c : scene.calls) EXPECT_EQ(c.find("SetFocusMode"), std::string::npos);
}

TEST_F(OptionsMenuHandlerTest, KitStartedBeforeBindChecksAutofocusDuringBind) {
  MenuScene scene;
  scene.player.Step();  // the kit starts
  ASSERT_TRUE(scene.kit->started());
  EXPECT_FALSE(scene.view().autofocusToggle->isOn);
  // The kit's start has already passed, so Bind has to catch up and apply autofocus itself. In the
  // opposite order, covered by the next test, the kit's callback does it in the first frame.
  scene.menu->Bind();
  EXPECT_TRUE(scene.view().autofocusToggle->isOn);
  EXPECT_EQ(scene.view().AppliedFocusMode(), FocusMode::ContinuousAuto);
}

TEST_F(OptionsMenuHandlerTest, KitStartingAfterBindChecksAutofocusThen) {
  MenuScene scene;
  scene.menu->Bind();
  EXPECT_FALSE(scene.view().autofocusToggle->isOn);
  scene.player.Step();
  EXPECT_TRUE(scene.view().autofocusToggle->isOn);
}

TEST_F(OptionsMenuHandlerTest, WithoutAKitTheMenuWorksButIgnoresPauses) {
  MenuScene scene(DeviceProfile::Default(), /*withKit=*/false);
  scene.StartAndBind();
  Click(scene.view().aboutItem);
  EXPECT_EQ(scene.infos, 1);
  // With no kit there is no pause callback, so the flash option stays as it was; with a kit it
  // would be checked here.
  scene.player.SetPaused(true);
  EXPECT_FALSE(scene.view().flashToggle->isOn);
  scene.player.SetPaused(false);
  scene.menu->Unbind();  // nothing to unregister
}

// ---- the focus sequence of a camera tap ----

std::vector<std::string> FocusLines(const Player& player) {
  // The routine writes its line after its one-second wait, so the number of lines tells how many
  // routines have run to their end.
  std::vector<std::string> out;
  for (const engine::LogEntry& e : player.log())
    if (e.text.find("FocusModeRoutine") != std::string::npos) out.push_back(e.text);
  return out;
}

TEST_F(OptionsMenuHandlerTest, CameraTapWithAutofocusOffTriggersFocusOnceAndStaysThere) {
  MenuScene scene;
  scene.StartAndBind();
  Click(scene.view().autofocusToggle);  // off: normal focus
  scene.calls.clear();
  // The trigger is applied within the call itself, before any frame runs.
  scene.menu->OnCameraTap();
  EXPECT_EQ(scene.view().AppliedFocusMode(), FocusMode::TriggerAuto);
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"SetFocusMode(TriggerAuto)=true"}));
  // Goes past the one-second wait. With autofocus off the routine then ends without another camera
  // call and logs the mode that is still applied.
  scene.player.StepSeconds(1.1);
  EXPECT_EQ(scene.view().AppliedFocusMode(), FocusMode::TriggerAuto);
  EXPECT_EQ(scene.calls.size(), 1u);
  EXPECT_EQ(FocusLines(scene.player),
            (std::vector<std::string>{"FocusModeRoutine: focus mode TriggerAuto"}));
}

TEST_F(OptionsMenuHandlerTest, CameraTapsWithAutofocusOnReturnToContinuousAfterASecond) {
  MenuScene scene;
  scene.StartAndBind();
  scene.menu->OnCameraTap();
  scene.player.StepSeconds(0.5);
  scene.menu->OnCameraTap();  // a second routine runs beside the first
  EXPECT_EQ(scene.view().AppliedFocusMode(), FocusMode::TriggerAuto);
  // The time is now 1.1 s: the first routine, started at 0, has finished, while the second,
  // started at 0.5 s, waits until about 1.5 s. The first already returns the camera to continuous
  // focus. At 1.7 s both have logged.
  scene.player.StepSeconds(0.6);
  EXPECT_EQ(FocusLines(scene.player).size(), 1u);
  EXPECT_EQ(CameraDevice::Instance().CurrentFocusMode(), FocusMode::ContinuousAuto);
  scene.player.StepSeconds(0.6);
  EXPECT_EQ(FocusLines(scene.player),
            (std::vector<std::string>{"FocusModeRoutine: focus mode ContinuousAuto",
                                      "FocusModeRoutine: focus mode ContinuousAuto"}));
  EXPECT_EQ(scene.view().AppliedFocusMode(), FocusMode::ContinuousAuto);
}

TEST_F(OptionsMenuHandlerTest, FocusRoutineRefusedLeavesTheRecordAndEndsWithItsHandler) {
  DeviceProfile profile = DeviceProfile::Default();
  profile.back.SetAccepts(FocusMode::TriggerAuto, false);
  MenuScene scene(profile);
  scene.StartAndBind();
  // Stepped by hand to see its states: 0 before the first MoveNext, 1 while it waits, -1 once
  // disposed.
  FocusModeRoutine routine(scene.menu);
  EXPECT_EQ(routine.step(), 0);
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_EQ(routine.step(), 1);
  EXPECT_EQ(routine.Current(), engine::WaitForSeconds(1.0f));
  EXPECT_EQ(scene.view().AppliedFocusMode(), FocusMode::ContinuousAuto);  // from the start
  EXPECT_THROW(routine.Reset(), engine::NotSupportedError);

  scene.menu->OnCameraTap();
  // The handler goes before the wait is over. The 1.2 s that follow would be enough for a log line
  // if the routine had survived its owner.
  engine::Object::Destroy(scene.menu->gameObject());
  scene.player.StepSeconds(1.2);
  EXPECT_TRUE(FocusLines(scene.player).empty());  // stopped with its handler
  routine.Dispose();
  EXPECT_FALSE(routine.MoveNext());
  EXPECT_EQ(routine.step(), -1);
}

// ---- binding ----

TEST_F(OptionsMenuHandlerTest, UnbindLeavesEveryEventAndUnloadsTheView) {
  MenuScene scene;
  scene.StartAndBind();
  OptionsMenuView& view = scene.view();
  // Kept aside because Unbind sets the view's own pointer to null, while the toggle is still read
  // after that.
  GuiToggle* flash = view.flashToggle;
  const std::vector<GuiToggle*> toggles = {view.extendedTrackingToggle, view.flashToggle,
                                           view.autofocusToggle, view.aboutItem,
                                           view.fullscreenToggle};
  GuiRadioGroup* choice = view.cameraChoice;
  // Exactly one subscriber each, so a binding that registered twice would show up here.
  for (GuiToggle* t : toggles) EXPECT_EQ(t->Changed.size(), 1u);
  EXPECT_EQ(choice->Selected.size(), 1u);
  EXPECT_EQ(view.closeButton->Clicked.size(), 1u);

  scene.menu->Unbind();
  for (GuiToggle* t : toggles) EXPECT_TRUE(t->Changed.empty());
  EXPECT_TRUE(choice->Selected.empty());
  EXPECT_TRUE(view.closeButton->Clicked.empty());
  EXPECT_EQ(view.flashToggle, nullptr);  // unloaded
  scene.player.SetPaused(true);          // the pause callback is gone
  EXPECT_FALSE(flash->isOn);
  scene.player.SetPaused(false);
}

TEST_F(OptionsMenuHandlerTest, UnbindBeforeBindBuildsTheViewAndUnloadsIt) {
  MenuScene scene;
  scene.player.Step();
  ASSERT_EQ(scene.menu->view, nullptr);
  scene.menu->Unbind();
  ASSERT_NE(scene.menu->view, nullptr);
  // Unloading sets the flash toggle's pointer to null but keeps the close button's, so a non-null
  // view does not mean that its toggles are there.
  EXPECT_EQ(scene.menu->view->flashToggle, nullptr);
  EXPECT_NE(scene.menu->view->closeButton, nullptr);
  // Pausing, resuming and running a frame must all work while the view is unloaded and nothing was
  // ever bound.
  scene.player.SetPaused(true);
  scene.player.SetPaused(false);
  scene.player.Step();
}

TEST_F(OptionsMenuHandlerTest, EventSubscribersComeAndGoThroughTheHandler) {
  Player player;
  auto* menu = GameObject::Create("Menu")->AddComponent<OptionsMenuHandler>();
  int closes = 0;
  // The same delegate object is used to add and to remove, so the removal can find the
  // subscription.
  const engine::Delegate<> onClose(&closes, [&] { ++closes; });
  menu->AddCloseRequested(onClose);
  menu->View()->closeButton->ApplyClick(true);  // not bound: the button has no handler
  EXPECT_EQ(closes, 0);
  menu->Bind();
  menu->View()->closeButton->ApplyClick(true);
  EXPECT_EQ(closes, 1);
  menu->RemoveCloseRequested(onClose);
  menu->View()->closeButton->ApplyClick(true);
  EXPECT_EQ(closes, 1);
}

// ---- in a running app shell ----

// A press and a release at `topLeft` in two frames, as a finger taps.
void PressAndRelease(Player& player, engine::Vector2 topLeft) {
  player.QueueMouseDown(topLeft);
  player.Step();
  player.QueueMouseUp(topLeft);
  player.Step();
}

engine::Vector2 CentreOf(const engine::Rect& r) {
  // For a rectangle at (10, 20) of size 100 by 40 this gives (60, 40).
  return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

TEST_F(OptionsMenuHandlerTest, OptionClickedInTheDrawnMenuAppliesAndReturnsToTheCamera) {
  MenuScene scene(DeviceProfile::Default(), true, DemoProject());
  GameObject* shell = GameObject::Create("Shell");
  auto* controller = shell->AddComponent<ViewStateController>();
  // The controller gets its handler and the shell its controller before any frame runs. The test
  // never calls Bind itself, so the click on the flash option works only if the shell has bound
  // the menu.
  controller->menuHandler = scene.menu;
  shell->AddComponent<AppMain>()->viewController = controller;
  ASSERT_TRUE(surfacetest::StepUntil(
      scene.player, [] { return ViewStateController::currentView == AppView::Info; }, 300));
  // One more frame, so that the draw list read next contains the information panel.
  scene.player.Step();
  const engine::GuiDrawCommand* ok =
      engine::GuiDrawList::Last().Find(engine::GuiDrawKind::Button, InfoPanel::kCloseCaption);
  ASSERT_NE(ok, nullptr);
  // The centre is worked out before the helper steps the player, so the pointer into the draw list
  // is not used after later frames have drawn anew. The flash toggle is clicked the same way.
  PressAndRelease(scene.player, CentreOf(ok->rect));
  ASSERT_EQ(ViewStateController::currentView, AppView::CameraView);

  // A double tap opens the menu.
  PressAndRelease(scene.player, {320.0f, 600.0f});
  PressAndRelease(scene.player, {320.0f, 600.0f});
  ASSERT_EQ(ViewStateController::currentView, AppView::Options);
  scene.player.Step();
  const engine::GuiDrawCommand* flash =
      engine::GuiDrawList::Last().Find(engine::GuiDrawKind::Toggle, OptionsMenuView::kFlashText);
  ASSERT_NE(flash, nullptr);
  EXPECT_FALSE(flash->on);

  scene.calls.clear();
  PressAndRelease(scene.player, CentreOf(flash->rect));
  EXPECT_TRUE(scene.view().flashToggle->isOn);
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"SetFlashTorchMode(true)=true"}));
  EXPECT_EQ(ViewStateController::currentView, AppView::CameraView);
  // The menu took the click: no single tap reaches the shell's camera view.
  scene.player.StepSeconds(1.0);
  // A single tap that got through would start the focus sequence, so a trigger request would
  // appear within the second just stepped.
  EXPECT_FALSE(MenuScene::Has(scene.calls, "SetFocusMode(TriggerAuto)=true"));
  EXPECT_EQ(ViewStateController::currentView, AppView::CameraView);
}

}  // namespace
}  // namespace viewer
