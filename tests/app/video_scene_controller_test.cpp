// The video scenes' controller: a double tap pauses the first video playing
// on its target, in every view state, beside the plain controller's own
// double-tap handling.

#include "app/video_scene_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_components.h"
#include "app/shell_rig.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/scene/scene_types.h"
#include "platform/engine/core/trace.h"
#include "video/surface_rig.h"

namespace viewer {
namespace {

using engine::GameObject;
using engine::Player;
using surfacetest::SurfaceRig;
using videoplayer::VideoStatus;

// A video scene: the shell with the video scene controller and a menu
// double, and video surfaces; the players' pause commands are counted.
class VideoScene {
 public:
  // The sink is set before the shell is built, so it is in place for everything the shell does.
  // Building the scene joins no events: the controller does that in the first Step, which is why
  // its menu handler can still be assigned after AddComponent.
  VideoScene() : player(surfacetest::Options(surfacetest::ClipsProject())) {
    player.SetTraceSink([this](const engine::TraceRecord& r) {
      // value() returns the given default when a key is absent, so a video record without an op is
      // passed over instead of throwing.
      if (r.kind == "video" && r.fields.value("op", "") == "Pause")
        pauses.push_back(r.fields.value("id", 0));
    });
    menu = GameObject::Create("Menu")->AddComponent<shelltest::RecordingMenuHandler>();
    GameObject* shell = GameObject::Create("Shell");
    controller = shell->AddComponent<VideoSceneController>();
    // Must be set before the first Step. Init on a controller without a menu handler joins no
    // events, and a double tap would then pause nothing.
    controller->menuHandler = menu;
    app = shell->AddComponent<AppMain>();
    app->viewController = controller;
  }

  // Kind 2 can play on a texture; one test passes 1 to get a surface that cannot.
  SurfaceRig AddVideo(int mediaKind = 2) {
    return surfacetest::MakeSurface({.videoPath = "landscape_640x360.mp4", .mediaKind = mediaKind});
  }
  // Plays on texture until the surface has recorded it.
  bool PlayOnTexture(const SurfaceRig& rig) {
    // The first argument chooses full screen, so false asks for the texture. The status reaches
    // the surface while the player is stepped, and the controller's search reads that record, so
    // tapping straight after Play could find nothing.
    rig.Player().Play(false, 0.0f);
    return surfacetest::StepUntil(player, [&] { return rig.surface->PlaybackState() == 3; });
  }
  // Matching by player id keeps two videos apart: with pauses holding 4, 9, 4, the video with id 4
  // counts 2 and the one with id 9 counts 1.
  int PausesOf(const SurfaceRig& rig) const {
    int n = 0;
    for (int id : pauses) n += id == rig.Player().id() ? 1 : 0;
    return n;
  }

  // Declared before the player: its tear-down still writes records.
  std::vector<int> pauses;
  Player player;
  // These pointers own nothing. Each component goes with its game object, so do not use one after
  // its object is destroyed.
  shelltest::RecordingMenuHandler* menu = nullptr;
  VideoSceneController* controller = nullptr;
  AppMain* app = nullptr;
};

using VideoSceneControllerTest = shelltest::StaticStateTest;

struct ViewCase {
  AppView view;
  AppView after;  // only the camera view opens the options menu
};

// The parameter interface is mixed in beside StaticStateTest, because testing::TestWithParam would
// bring a second testing::Test base.
class VideoSceneControllerInView : public shelltest::StaticStateTest,
                                   public testing::WithParamInterface<ViewCase> {};

TEST_P(VideoSceneControllerInView, DoubleTapPausesThePlayingVideo) {
  VideoScene scene;
  SurfaceRig video = scene.AddVideo();
  ASSERT_TRUE(surfacetest::StepUntilReady(scene.player, video));
  ASSERT_TRUE(scene.PlayOnTexture(video));
  // Written after the stepping above, since enough steps would end the start view and change the
  // state. No step may come between this line and the tap.
  ViewStateController::currentView = GetParam().view;

  // Raise runs the handlers before it returns, so the pause and the new view can be checked
  // without another step.
  TouchInput::DoubleTap.Raise();
  EXPECT_EQ(scene.PausesOf(video), 1);
  EXPECT_EQ(ViewStateController::currentView, GetParam().after);
  EXPECT_EQ(video.Player().GetStatus(), VideoStatus::Paused);
}

// The pause is expected in all four rows, while the view moves in the CameraView row alone. That
// separates the added handler from the inherited one.
INSTANTIATE_TEST_SUITE_P(Views, VideoSceneControllerInView,
                         testing::Values(ViewCase{AppView::Splash, AppView::Splash},
                                         ViewCase{AppView::Info, AppView::Info},
                                         ViewCase{AppView::Options, AppView::Options},
                                         ViewCase{AppView::CameraView, AppView::Options}),
                         [](const testing::TestParamInfo<ViewCase>& info) {
                           return std::string(AppViewName(info.param.view));
                         });

TEST_F(VideoSceneControllerTest, OnlyTheFirstPlayingVideoIsPaused) {
  VideoScene scene;
  SurfaceRig first = scene.AddVideo();
  SurfaceRig second = scene.AddVideo();
  ASSERT_TRUE(surfacetest::StepUntilReady(scene.player, first));
  ASSERT_TRUE(surfacetest::StepUntilReady(scene.player, second));
  // Played in the reverse of creation order, so a search that picked the video started earliest
  // would return second and fail below.
  ASSERT_TRUE(scene.PlayOnTexture(second));
  ASSERT_TRUE(scene.PlayOnTexture(first));
  EXPECT_EQ(VideoSceneController::FindPlayingVideo(), first.surface);

  TouchInput::DoubleTap.Raise();
  EXPECT_EQ(scene.PausesOf(first), 1);
  EXPECT_EQ(scene.PausesOf(second), 0);
  EXPECT_EQ(second.Player().GetStatus(), VideoStatus::Playing);
}

TEST_F(VideoSceneControllerTest, VideoPlayingFullScreenIsNotFoundOrPaused) {
  VideoScene scene;
  SurfaceRig fullscreen = scene.AddVideo();
  SurfaceRig onTexture = scene.AddVideo();
  ASSERT_TRUE(surfacetest::StepUntilReady(scene.player, fullscreen));
  ASSERT_TRUE(surfacetest::StepUntilReady(scene.player, onTexture));
  fullscreen.Player().Play(true, 0.0f);
  // The search reads the recorded status, so the test waits until the surface holds 7, its value
  // for full screen, before tapping.
  ASSERT_TRUE(surfacetest::StepUntil(scene.player,
                                     [&] { return fullscreen.surface->PlaybackState() == 7; }));

  TouchInput::DoubleTap.Raise();  // nothing plays on a texture yet
  EXPECT_TRUE(scene.pauses.empty());

  ASSERT_TRUE(scene.PlayOnTexture(onTexture));
  TouchInput::DoubleTap.Raise();
  // The full-screen video was created first. If its 7 counted as playing, the search would stop
  // there and onTexture would get no pause.
  EXPECT_EQ(scene.PausesOf(fullscreen), 0);
  EXPECT_EQ(scene.PausesOf(onTexture), 1);
  EXPECT_EQ(fullscreen.Player().GetStatus(), VideoStatus::PlayingFullscreen);
}

TEST_F(VideoSceneControllerTest, FirstPlayingVideoThatCannotPlayOnTextureStopsTheSearch) {
  VideoScene scene;
  SurfaceRig fullscreenOnly = scene.AddVideo(/*mediaKind=*/1);
  SurfaceRig onTexture = scene.AddVideo();
  ASSERT_TRUE(surfacetest::StepUntilReady(scene.player, fullscreenOnly));
  ASSERT_TRUE(surfacetest::StepUntilReady(scene.player, onTexture));
  ASSERT_TRUE(scene.PlayOnTexture(onTexture));
  // A status recorded as playing on texture by a video that cannot.
  fullscreenOnly.surface->playbackState = 3;
  // No step may run between the forced status and the tap, or the surface could record its real
  // status again. The search trusts the recorded 3 and does not ask whether the video can play on
  // a texture.
  ASSERT_EQ(VideoSceneController::FindPlayingVideo(), fullscreenOnly.surface);

  TouchInput::DoubleTap.Raise();
  // The controller drops the tap when the found video cannot play on a texture; it does not go on
  // to the next one, though that one is playing.
  EXPECT_TRUE(scene.pauses.empty());
  EXPECT_EQ(onTexture.Player().GetStatus(), VideoStatus::Playing);
}

TEST_F(VideoSceneControllerTest, WithNoVideoPlayingADoubleTapPausesNothing) {
  VideoScene scene;
  SurfaceRig video = scene.AddVideo();
  ASSERT_TRUE(surfacetest::StepUntilReady(scene.player, video));
  // The camera view is chosen because there the inherited handler has a visible effect, which
  // proves that the tap was delivered although nothing was paused.
  ViewStateController::currentView = AppView::CameraView;
  TouchInput::DoubleTap.Raise();
  EXPECT_EQ(VideoSceneController::FindPlayingVideo(), nullptr);
  EXPECT_TRUE(scene.pauses.empty());
  EXPECT_EQ(ViewStateController::currentView, AppView::Options);  // the base's handling
}

TEST_F(VideoSceneControllerTest, InheritsTheShellAndHoldsItsDoubleTapFromInitToShutdown) {
  VideoScene scene;
  EXPECT_TRUE(TouchInput::DoubleTap.empty());
  scene.player.Step();  // AppMain.Start initialises the controller
  ASSERT_TRUE(scene.controller->initialised());
  EXPECT_EQ(ViewStateController::currentView, AppView::Splash);
  EXPECT_EQ(TouchInput::DoubleTap.size(), 2u);  // the base's handler, then the pause
  EXPECT_EQ(TouchInput::SingleTap.size(), 1u);
  scene.controller->Tick();

  // The start view ends and the menu is bound as for the plain controller.
  scene.player.StepSeconds(4.1);
  // The 4.1 seconds just stepped outlast the default start view of 4.0, whose wait began in the
  // first Step.
  EXPECT_EQ(ViewStateController::currentView, AppView::Info);
  EXPECT_EQ(scene.menu->calls.back(), "Bind in Info");

  // The menu sits on an object of its own, so its call list can still be read after the shell is
  // gone. The step that follows lets the destruction take effect.
  engine::Object::Destroy(scene.app->gameObject());
  scene.player.Step();
  EXPECT_TRUE(TouchInput::DoubleTap.empty());
  EXPECT_TRUE(TouchInput::SingleTap.empty());
  EXPECT_EQ(scene.menu->calls.back(), "Unbind");
}

TEST_F(VideoSceneControllerTest, ControllerWithoutAMenuHandlerJoinsNothing) {
  Player player;
  auto* controller = GameObject::Create("Shell")->AddComponent<VideoSceneController>();
  // Init and Shutdown are called by hand here, with no AppMain. Shutdown must also cope with a
  // controller whose Init gave up.
  controller->Init();
  EXPECT_FALSE(controller->initialised());
  EXPECT_TRUE(TouchInput::DoubleTap.empty());
  controller->Shutdown();
}

TEST_F(VideoSceneControllerTest, SceneFilesKnowItWithTheControllersFields) {
  RegisterAppComponents();
  const engine::ComponentType* type =
      engine::ComponentRegistry::Instance().Find("VideoSceneController");
  // An ASSERT, because type is dereferenced just below.
  ASSERT_NE(type, nullptr);
  std::vector<std::string> names;
  for (const engine::FieldInfo& f : type->fields) names.push_back(f.name);
  // Order counts as well as content, so a field added to the controller's registration has to be
  // added here in its place.
  EXPECT_EQ(names, (std::vector<std::string>{"infoTitle", "menuHandler", "splashSeconds"}));
}

}  // namespace
}  // namespace viewer
