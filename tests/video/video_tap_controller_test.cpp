// The tap controller: picking the video under the pointer, the play / pause /
// restart table, pausing other videos, the two full-screen roads and the
// double tap; and, end to end, taps on a video in a scene with two video
// targets, the options menu, the app shell and the tap controller.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "app/touch_input.h"
#include "app/view_state_controller.h"
#include "ar/options_menu_handler.h"
#include "gui/info_panel.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/gui/gui_draw_list.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/core/trace.h"
#include "support/viewer_state.h"
#include "video/surface_rig.h"
#include "video/video_tap_controller.h"

namespace viewer {
namespace {

using engine::GameObject;
using engine::Player;
using engine::Screen;
using engine::ScreenOrientation;
using engine::Vector2;
using engine::Vector3;
using surfacetest::RigOptions;
using surfacetest::StepUntil;
using surfacetest::StepUntilReady;
using surfacetest::SurfaceRig;
using videoplayer::VideoStatus;

constexpr const char* kLandscape = "landscape_640x360.mp4";  // 3.0 s
constexpr const char* kPortrait = "portrait_360x640.mp4";    // 2.0 s

// One playback command of a player, as "Play texture 1.25", "Pause", "SeekTo 0".
struct Command {
  // The id of the player that got the command, as written in the trace record; CommandsOf matches
  // it against a rig's own player.
  int player = 0;
  std::string text;
};

// std::to_string writes six decimals, so 1.25 arrives as "1.250000" and loses its trailing zeros.
// For 0 the zeros go first and leave "0.", then the point goes too. The point also protects whole
// numbers: 10 ends as "10", not "1". Expected and recorded positions both pass through here, so
// they are rounded alike.
std::string Number(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

class TapTest : public viewertest::ViewerStateTest {};

// The AR camera (the kit's main behaviour with a camera at the origin,
// looking along +z), the tap controller, and video targets placed in front.
class TapScene {
 public:
  // The trace sink is set before any object is created, so the list holds playback commands from
  // the very first one. The sink captures `this`, so a TapScene must stay where it was built and
  // not be copied or moved.
  explicit TapScene(const std::string& project = surfacetest::ClipsProject())
      : player(surfacetest::Options(project)) {
    player.SetTraceSink([this](const engine::TraceRecord& r) {
      if (r.kind != "video") return;
      // Fields are read with defaults: a record without an op, or with one not listed here, is
      // dropped, and a missing position would show as -1 in the text instead of raising an error.
      const std::string op = r.fields.value("op", "");
      std::string text;
      if (op == "Pause") {
        text = "Pause";
      } else if (op == "SeekTo") {
        text = "SeekTo " + Number(r.fields.value("seconds", -1.0f));
      } else if (op == "Play") {
        text = std::string("Play ") +
               (r.fields.value("fullScreen", false) ? "fullscreen " : "texture ") +
               Number(r.fields.value("seekPosition", -1.0f));
      } else {
        return;
      }
      commands.push_back({r.fields.value("id", 0), text});
    });
    // The camera sits on the kit's own object because picking looks for it there or below; a
    // camera elsewhere in the scene is not used.
    kit = surfacetest::MakeKit();
    camera = kit->gameObject()->AddComponent<engine::Camera>();
    controller = GameObject::Create("Taps")->AddComponent<VideoTapController>();
  }

  // A target at `position`, ten times the size of a quad, carrying a video quad.
  SurfaceRig AddVideo(const std::string& name, Vector3 position, const char* file = kLandscape,
                      int mediaKind = 2) {
    GameObject* target = surfacetest::MakeTarget(name);
    target->transform()->set_position(position);
    target->transform()->set_localScale({10.0f, 10.0f, 10.0f});
    // Kind 2 is the default because it allows both textured and full-screen playback. The
    // full-screen tests pass 0 for a video that cannot go full screen and 1 for one that has no
    // texture.
    return surfacetest::MakeSurface({.videoPath = file, .mediaKind = mediaKind, .parent = target});
  }

  // Where a world point shows, in top-left pixels.
  Vector2 ScreenPointOf(Vector3 world) const {
    // The camera measures y from the bottom edge while the queued pointer is measured from the
    // top, so y is flipped. On a screen 1136 high, a point 900 above the bottom becomes 236 below
    // the top.
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, static_cast<float>(Screen::height()) - p.y};
  }
  Vector2 ScreenPointOf(const SurfaceRig& rig) const {
    return ScreenPointOf(rig.quad->transform()->position());
  }

  // The pointer moves to `topLeft` in the next frame, then the gesture hub's
  // single tap arrives (it carries no position of its own).
  void TapAt(Vector2 topLeft) {
    // The order matters: the queued move takes effect only in the stepped frame, and the tap is
    // then picked at the current pointer position. That frame also runs the controller's Start if
    // it is new, without which it would not hear the tap. Raise calls the handlers directly, so
    // the commands can be checked right after TapAt returns.
    player.QueueMouseMove(topLeft);
    player.Step();
    TouchInput::SingleTap.Raise();
  }
  void Tap(const SurfaceRig& rig) { TapAt(ScreenPointOf(rig)); }

  std::vector<std::string> CommandsOf(const SurfaceRig& rig) const {
    std::vector<std::string> out;
    for (const Command& c : commands)
      if (c.player == rig.Player().id()) out.push_back(c.text);
    return out;
  }
  // Waits on the status recorded by the surface, which can lag behind the command by some frames.
  // It gives up after maxFrames and returns false, so callers wrap it in ASSERT_TRUE.
  bool WaitFor(const SurfaceRig& rig, int status, int maxFrames = 240) {
    return StepUntil(
        player, [&] { return rig.surface->PlaybackState() == status; }, maxFrames);
  }

  // Declared before the player: its tear-down still writes records.
  std::vector<Command> commands;
  Player player;
  arkit::ARMainBehaviour* kit = nullptr;
  engine::Camera* camera = nullptr;
  VideoTapController* controller = nullptr;
};

using VideoTapControllerTest = TapTest;

// Far is added first and stands at depth 40, straight behind Near at 10. A pick by distance would
// return Near, so getting Far shows that the find order decides.
TEST_F(VideoTapControllerTest, OverlappingVideosGoToTheFirstInFindOrderNotTheNearest) {
  TapScene scene;
  SurfaceRig far = scene.AddVideo("Far", {0, 0, 40});
  SurfaceRig nearer = scene.AddVideo("Near", {0, 0, 10});
  ASSERT_TRUE(StepUntilReady(scene.player, far));
  ASSERT_TRUE(StepUntilReady(scene.player, nearer));
  // Both targets lie on the camera's axis and so show at the middle of the screen, where measuring
  // y from the top or from the bottom gives the same point.
  const Vector3 centre(320.0f, 568.0f, 0.0f);
  EXPECT_EQ(VideoTapController::PickVideoAt(centre), far.surface);

  // A surface without a collider is passed over.
  engine::Object::DestroyImmediate(far.quad->GetComponent<engine::Collider>());
  EXPECT_EQ(VideoTapController::PickVideoAt(centre), nearer.surface);
}

// TapScene is not used because it would give the kit a camera at once; here cameras are added step
// by step to see which one the pick accepts.
TEST_F(VideoTapControllerTest, PickUsesTheFirstCameraUnderTheArCameraAndNeedsOne) {
  Player player(surfacetest::Options(surfacetest::ClipsProject()));
  arkit::ARMainBehaviour* kit = surfacetest::MakeKit();
  GameObject* target = surfacetest::MakeTarget("Stones");
  target->transform()->set_position({0, 0, 10});
  target->transform()->set_localScale({10, 10, 10});
  SurfaceRig rig = surfacetest::MakeSurface({.videoPath = kLandscape, .parent = target});
  player.Step();
  const Vector3 centre(320.0f, 568.0f, 0.0f);
  EXPECT_EQ(VideoTapController::PickVideoAt(centre), nullptr);  // no camera at all

  // A camera elsewhere in the scene is not the AR camera.
  GameObject::Create("Other")->AddComponent<engine::Camera>();
  EXPECT_EQ(VideoTapController::PickVideoAt(centre), nullptr);

  // Passing false keeps the child's local pose, so the camera takes over the kit's place and
  // direction and faces the target at depth 10. It shows that a camera on a child object counts
  // too.
  GameObject* child = GameObject::Create("Eye");
  child->transform()->SetParent(kit->transform(), false);
  child->AddComponent<engine::Camera>();
  EXPECT_EQ(VideoTapController::PickVideoAt(centre), rig.surface);
}

TEST_F(VideoTapControllerTest, TapsPauseResumeAndRestartAVideo) {
  TapScene scene;
  // The 2.0 s clip is used because this test plays it through to the end within the 240 frames
  // allowed below.
  SurfaceRig video = scene.AddVideo("Stones", {0, 0, 10}, kPortrait);
  ASSERT_TRUE(StepUntilReady(scene.player, video));
  ASSERT_EQ(video.surface->PlaybackState(), 4);

  scene.Tap(video);  // ready: plays from the current position
  EXPECT_EQ(scene.controller->lastPicked, video.surface);
  EXPECT_EQ(scene.CommandsOf(video), (std::vector<std::string>{"Play texture 0"}));
  ASSERT_TRUE(scene.WaitFor(video, 3));
  // The video has to move on from 0 before the pause. Otherwise resuming and restarting would both
  // read "Play texture 0" and could not be told apart.
  scene.player.StepFrames(30);

  scene.commands.clear();
  scene.Tap(video);  // playing: pauses
  EXPECT_EQ(scene.CommandsOf(video), (std::vector<std::string>{"Pause"}));
  ASSERT_TRUE(scene.WaitFor(video, 1));
  // Read only after the surface has recorded the pause, so that the position no longer changes and
  // can be compared with the one in the next Play command.
  const float stoppedAt = video.Player().GetCurrentPosition();
  ASSERT_GT(stoppedAt, 0.0f);

  scene.commands.clear();
  scene.Tap(video);  // paused: resumes where it stopped
  EXPECT_EQ(scene.CommandsOf(video),
            (std::vector<std::string>{"Play texture " + Number(stoppedAt)}));
  ASSERT_TRUE(scene.WaitFor(video, 0, 240));  // plays to its end

  scene.commands.clear();
  scene.Tap(video);  // reached end: restarts from the start
  // No separate SeekTo is expected: the restart is made by the Play command carrying position 0.
  EXPECT_EQ(scene.CommandsOf(video), (std::vector<std::string>{"Play texture 0"}));
  ASSERT_TRUE(scene.WaitFor(video, 3));
}

// Three videos stand apart, so a tap at the centre of one hits only that one: left is tapped,
// right is playing and idle is paused.
TEST_F(VideoTapControllerTest, PlayingAVideoPausesTheOtherPlayingVideoFirst) {
  TapScene scene;
  SurfaceRig left = scene.AddVideo("Left", {-6, 0, 20});
  SurfaceRig right = scene.AddVideo("Right", {6, 0, 20});
  SurfaceRig idle = scene.AddVideo("Idle", {0, 8, 20});
  for (const SurfaceRig* r : {&left, &right, &idle}) ASSERT_TRUE(StepUntilReady(scene.player, *r));
  // One video plays, one is paused (recorded 1, so it is left alone below).
  idle.Player().Play(false, 0.0f);
  ASSERT_TRUE(scene.WaitFor(idle, 3));
  idle.Player().Pause();
  ASSERT_TRUE(scene.WaitFor(idle, 1));
  right.Player().Play(false, 0.0f);
  ASSERT_TRUE(scene.WaitFor(right, 3));

  scene.commands.clear();
  scene.Tap(left);
  // The full list is checked instead of one video's commands. This proves that right is paused
  // before left starts, and that idle, already paused, gets no command at all.
  ASSERT_EQ(scene.commands.size(), 2u);
  EXPECT_EQ(scene.commands[0].player, right.Player().id());
  EXPECT_EQ(scene.commands[0].text, "Pause");
  EXPECT_EQ(scene.commands[1].player, left.Player().id());
  EXPECT_EQ(scene.commands[1].text, "Play texture 0");
  ASSERT_TRUE(scene.WaitFor(right, 1));
  EXPECT_EQ(left.Player().GetStatus(), VideoStatus::Playing);
}

TEST_F(VideoTapControllerTest, TapThatHitsNothingClearsTheLastPickAndChangesNothing) {
  TapScene scene;
  SurfaceRig video = scene.AddVideo("Stones", {0, 0, 10});
  ASSERT_TRUE(StepUntilReady(scene.player, video));
  scene.Tap(video);
  ASSERT_TRUE(scene.WaitFor(video, 3));
  ASSERT_EQ(scene.controller->lastPicked, video.surface);

  scene.commands.clear();
  // The point is near the screen's corner, well away from the video in the middle.
  scene.TapAt({5.0f, 5.0f});
  EXPECT_FALSE(scene.controller->lastPicked);
  EXPECT_TRUE(scene.commands.empty());
  // One more frame is run so that a pause taking effect late would show in the recorded status.
  scene.player.Step();
  EXPECT_EQ(video.surface->PlaybackState(), 3);
}

TEST_F(VideoTapControllerTest, VideoPlayingFullScreenIgnoresTaps) {
  TapScene scene;
  SurfaceRig video = scene.AddVideo("Stones", {0, 0, 10});
  ASSERT_TRUE(StepUntilReady(scene.player, video));
  // Playback is started on the player directly, since no options menu exists here to send the
  // video full screen by a tap.
  video.Player().Play(true, 0.0f);
  ASSERT_TRUE(scene.WaitFor(video, 7));
  scene.commands.clear();
  scene.Tap(video);
  // The video is still picked and remembered; only the playback action is left out for status 7.
  EXPECT_EQ(scene.controller->lastPicked, video.surface);
  EXPECT_TRUE(scene.commands.empty());
}

TEST_F(VideoTapControllerTest, FullScreenOptionHandsTheVideoOverAndClearsTheFlashMark) {
  TapScene scene;
  SurfaceRig video = scene.AddVideo("Stones", {0, 0, 10});
  // The menu is what switches the option on: the controller asks the scene's options menu whether
  // videos should go full screen.
  auto* menu = GameObject::Create("Menu")->AddComponent<OptionsMenuHandler>();
  menu->fullscreenVideo = true;
  menu->View()->flashToggle->isOn = true;
  ASSERT_TRUE(StepUntilReady(scene.player, video));
  ASSERT_EQ(video.IconTexture(), video.playIcon);

  scene.Tap(video);
  // Pausing and rewinding happen within the tap itself, but the full-screen Play is not sent yet.
  // The loading icon covers the gap, and the complete list is checked again 0.4 s later.
  EXPECT_EQ(scene.CommandsOf(video), (std::vector<std::string>{"Pause", "SeekTo 0"}));
  EXPECT_EQ(video.IconTexture(), video.loadingIcon);
  EXPECT_FALSE(menu->View()->flashToggle->isOn);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);

  scene.player.StepSeconds(0.4);
  EXPECT_EQ(scene.CommandsOf(video),
            (std::vector<std::string>{"Pause", "SeekTo 0", "Play fullscreen 0"}));
  EXPECT_TRUE(scene.WaitFor(video, 7));
}

TEST_F(VideoTapControllerTest, FullScreenOptionIgnoresAVideoThatCannotPlayFullScreen) {
  TapScene scene;
  SurfaceRig video = scene.AddVideo("Stones", {0, 0, 10}, kLandscape, /*mediaKind=*/0);
  auto* menu = GameObject::Create("Menu")->AddComponent<OptionsMenuHandler>();
  menu->fullscreenVideo = true;
  menu->View()->flashToggle->isOn = true;
  ASSERT_TRUE(StepUntilReady(scene.player, video));

  scene.Tap(video);
  // Waits longer than the 0.4 s after which a hand-over has sent its Play command, so a delayed
  // one would be caught too.
  scene.player.StepSeconds(0.5);
  EXPECT_EQ(scene.controller->lastPicked, video.surface);
  EXPECT_TRUE(scene.commands.empty());
  EXPECT_EQ(video.IconTexture(), video.playIcon);
  EXPECT_TRUE(menu->View()->flashToggle->isOn);
  // A hand-over would have set AutoRotation, so the unchanged orientation shows that the tap
  // stopped before any of its steps.
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

TEST_F(VideoTapControllerTest, VideoWithoutTextureGoesFullScreenAsItIs) {
  TapScene scene;
  // Kind 1 takes the full-screen road even with the option off. It differs from the road by
  // option: there is no Pause or SeekTo, and the flash mark stays set.
  SurfaceRig video = scene.AddVideo("Stones", {0, 0, 10}, kLandscape, /*mediaKind=*/1);
  auto* menu = GameObject::Create("Menu")->AddComponent<OptionsMenuHandler>();
  menu->View()->flashToggle->isOn = true;  // the option itself is off
  ASSERT_TRUE(StepUntilReady(scene.player, video));

  scene.Tap(video);
  EXPECT_TRUE(scene.CommandsOf(video).empty());  // neither paused nor rewound
  EXPECT_EQ(video.IconTexture(), video.loadingIcon);
  scene.player.StepSeconds(0.4);
  EXPECT_EQ(scene.CommandsOf(video), (std::vector<std::string>{"Play fullscreen 0"}));
  EXPECT_TRUE(menu->View()->flashToggle->isOn);
}

TEST_F(VideoTapControllerTest, OptionQueriesFollowTheFirstOptionsMenuAndRaiseNoEvent) {
  Player player;
  EXPECT_FALSE(VideoTapController::IsFullscreenOptionOn());
  VideoTapController::UncheckFlashOption();  // no menu: nothing to do

  auto* menu = GameObject::Create("Menu")->AddComponent<OptionsMenuHandler>();
  EXPECT_FALSE(VideoTapController::IsFullscreenOptionOn());
  menu->fullscreenVideo = true;
  EXPECT_TRUE(VideoTapController::IsFullscreenOptionOn());

  // The view is built on demand; clearing the mark raises no change and
  // commands no torch.
  VideoTapController::UncheckFlashOption();
  // Reads the plain field instead of calling View(), which would build the view on demand and so
  // hide a failure to build it earlier.
  ASSERT_NE(menu->view, nullptr);
  int changes = 0;
  menu->View()->flashToggle->Changed.Add(
      engine::Delegate<bool>(&changes, [&](bool) { ++changes; }));
  menu->View()->flashToggle->isOn = true;
  VideoTapController::UncheckFlashOption();
  EXPECT_FALSE(menu->View()->flashToggle->isOn);
  // The count covers both the assignment to true above and the clearing, so neither way of writing
  // isOn may raise Changed.
  EXPECT_EQ(changes, 0);
}

struct OrientationCase {
  ScreenOrientation before;
  ScreenOrientation after;
};

// TapTest is an ordinary fixture, so the parameter comes in through WithParamInterface; the viewer
// state handling of the base is kept.
class VideoTapControllerDoubleTap : public TapTest,
                                    public testing::WithParamInterface<OrientationCase> {};

TEST_P(VideoTapControllerDoubleTap, TurnsTheScreenToPortrait) {
  Player player;
  GameObject::Create("Taps")->AddComponent<VideoTapController>();
  player.Step();  // Start joins the gesture hub
  Screen::set_orientation(GetParam().before);
  // The flag gets a known value before the tap, so that a handler which rewrote the rotation flags
  // would be noticed.
  Screen::set_autorotateToLandscapeLeft(false);
  TouchInput::DoubleTap.Raise();
  EXPECT_EQ(Screen::orientation(), GetParam().after);
  EXPECT_FALSE(Screen::autorotateToLandscapeLeft());  // the rotation flags are not touched
}

// Every case ends in Portrait, even the one that begins there, so the double tap sets the
// orientation and does not toggle it. PortraitUpsideDown counts as a different orientation and is
// turned as well.
INSTANTIATE_TEST_SUITE_P(
    Orientations, VideoTapControllerDoubleTap,
    testing::Values(OrientationCase{ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait},
                    OrientationCase{ScreenOrientation::AutoRotation, ScreenOrientation::Portrait},
                    OrientationCase{ScreenOrientation::PortraitUpsideDown,
                                    ScreenOrientation::Portrait},
                    OrientationCase{ScreenOrientation::Portrait, ScreenOrientation::Portrait}));

TEST_F(VideoTapControllerTest, JoinsTheGestureHubInStartAndLeavesItWhenDestroyed) {
  Player player;
  auto* controller = GameObject::Create("Taps")->AddComponent<VideoTapController>();
  // Adding the component is not enough to join; the handlers appear only after the first frame has
  // run Start.
  EXPECT_TRUE(TouchInput::SingleTap.empty());
  player.Step();
  EXPECT_EQ(TouchInput::SingleTap.size(), 1u);
  EXPECT_EQ(TouchInput::DoubleTap.size(), 1u);
  // Destroy is followed by a frame before the checks, since the removal is not immediate. The
  // gesture events are static and outlive the controller, so a handler left behind would be called
  // on a destroyed object.
  engine::Object::Destroy(controller->gameObject());
  player.Step();
  EXPECT_TRUE(TouchInput::SingleTap.empty());
  EXPECT_TRUE(TouchInput::DoubleTap.empty());
  TouchInput::SingleTap.Raise();  // nothing left to call
}

// ---- end to end ----

// A project with the demo's resources (for the app shell's screens) and the
// test clips, made in the build folder.
std::string TapSceneProject() {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(ARVIEWER_BINARY_DIR) / "test-projects" / "tap-scene";
  fs::create_directories(root);
  const auto link = [&](const char* name, const fs::path& target) {
    const fs::path at = root / name;
    // exists() follows links, so a link kept from an earlier run is found and not created again.
    // The error code overload reports a failed lookup without throwing.
    std::error_code ec;
    if (!fs::exists(at, ec)) fs::create_directory_symlink(target, at);
  };
  link("resources", fs::path(ARVIEWER_SOURCE_DIR) / "examples" / "demo" / "resources");
  link("videos", fs::path(ARVIEWER_SOURCE_DIR) / "tests" / "fixtures" / "videos");
  return root.string();
}

// A press and a release at `topLeft` in two frames, as a finger taps.
void PressAndRelease(Player& player, Vector2 topLeft) {
  // Press and release need a frame each, so that the input code sees the button go down and then
  // up. The tap may still be pending on return, because a second one could follow.
  player.QueueMouseDown(topLeft);
  player.Step();
  player.QueueMouseUp(topLeft);
  player.Step();
}

// Unlike the tests above, taps are not raised by hand here: pointer presses go through the real
// gesture recognition, with the app shell and its views running around the controller.
TEST_F(VideoTapControllerTest, ScriptedTapsPauseAndResumeAVideoInAFullScene) {
  TapScene scene(TapSceneProject());
  SurfaceRig stones = scene.AddVideo("Stones", {-6, 0, 20});
  SurfaceRig chips = scene.AddVideo("Chips", {6, 0, 20});
  auto* menu = GameObject::Create("Menu")->AddComponent<OptionsMenuHandler>();
  GameObject* shell = GameObject::Create("Shell");
  auto* controller = shell->AddComponent<ViewStateController>();
  controller->menuHandler = menu;
  shell->AddComponent<AppMain>()->viewController = controller;

  // Start view, then the information panel; its close button leads to the camera view.
  ASSERT_TRUE(StepUntil(
      scene.player, [] { return ViewStateController::currentView == AppView::Info; }, 300));
  scene.player.Step();
  // The button is looked up by caption in the last frame's draw list instead of at a fixed place.
  // The extra frame before gives the panel, whose view has just become current, time to be drawn.
  const engine::GuiDrawCommand* close =
      engine::GuiDrawList::Last().Find(engine::GuiDrawKind::Button, InfoPanel::kCloseCaption);
  ASSERT_NE(close, nullptr);
  // The centre is worked out before PressAndRelease steps the player, so `close` is not used once
  // a new frame has been drawn. For x 20 and width 100 it gives 70.
  PressAndRelease(scene.player, {close->rect.x + close->rect.width / 2.0f,
                                 close->rect.y + close->rect.height / 2.0f});
  ASSERT_EQ(ViewStateController::currentView, AppView::CameraView);
  ASSERT_TRUE(StepUntilReady(scene.player, stones));
  ASSERT_TRUE(StepUntilReady(scene.player, chips));

  // Each tap is raised once the double-tap window has passed.
  const auto tap = [&](const SurfaceRig& rig) {
    scene.commands.clear();
    PressAndRelease(scene.player, scene.ScreenPointOf(rig));
    // A single tap is held back until no second tap can follow, so the commands are complete only
    // when tapPending is false. If that takes more than 60 frames the lambda returns false and the
    // ASSERT_TRUE around it fails.
    return StepUntil(
        scene.player, [] { return !TouchInput::tapPending; }, 60);
  };
  ASSERT_TRUE(tap(stones));
  EXPECT_EQ(scene.CommandsOf(stones), (std::vector<std::string>{"Play texture 0"}));
  ASSERT_TRUE(scene.WaitFor(stones, 3));
  scene.player.StepFrames(20);

  ASSERT_TRUE(tap(stones));
  EXPECT_EQ(scene.CommandsOf(stones), (std::vector<std::string>{"Pause"}));
  ASSERT_TRUE(scene.WaitFor(stones, 1));
  const float stoppedAt = stones.Player().GetCurrentPosition();
  scene.player.StepFrames(20);
  // Exact equality is right for these floats: a paused video must not move at all during the 20
  // frames.
  EXPECT_EQ(stones.Player().GetCurrentPosition(), stoppedAt);

  ASSERT_TRUE(tap(stones));
  EXPECT_EQ(scene.CommandsOf(stones),
            (std::vector<std::string>{"Play texture " + Number(stoppedAt)}));
  ASSERT_TRUE(scene.WaitFor(stones, 3));
  // Each tap clears the list, so this covers only the last tap. The status still being ready (4)
  // speaks for the earlier ones.
  EXPECT_TRUE(scene.CommandsOf(chips).empty());
  EXPECT_EQ(chips.surface->PlaybackState(), 4);
  EXPECT_EQ(ViewStateController::currentView, AppView::CameraView);
}

}  // namespace
}  // namespace viewer
