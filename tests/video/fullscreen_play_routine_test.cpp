// The full-screen hand-over: free rotation at once, the play request 0.3
// seconds after the end of the frame it started in, and nothing played once
// its behaviour is gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/coroutine.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/core/time.h"
#include "platform/engine/core/trace.h"
#include "video/fullscreen_play_routine.h"
#include "video/surface_rig.h"
#include "video/video_tap_controller.h"

namespace viewer {
namespace {

using engine::Screen;
using engine::ScreenOrientation;
using surfacetest::SurfaceRig;

// A frame time that engine time adds up exactly: 0.3 s are over in the third
// frame after the one the routine started in (3 x 0.125 = 0.375).
constexpr double kFrameTime = 0.125;

struct PlayRequest {
  int frame = 0;
  double time = 0.0;
  bool fullScreen = false;
  float seekPosition = -1.0f;
};

// Starts the hand-over from its own Update in a chosen frame, as the tap
// controller and the options menu do from their event handlers.
class Starter : public engine::MonoBehaviour {
 public:
  engine::Ref<TargetVideoSurface> surface;
  int startFrame = -1;
  double startedAt = -1.0;
  void Update() override {
    if (engine::Time::frameCount() != startFrame) return;
    startedAt = engine::Time::timeAsDouble();
    StartCoroutine(VideoTapController::PlayFullscreen(surface.get()));
  }
};

class FullscreenPlayRoutineTest : public testing::Test {
 protected:
  FullscreenPlayRoutineTest() : player_(Options()) {
    player_.SetTraceSink([this](const engine::TraceRecord& r) {
      if (r.kind != "video" || r.fields.value("op", "") != "Play") return;
      plays.push_back({r.frame, r.time, r.fields.value("fullScreen", false),
                       r.fields.value("seekPosition", -1.0f)});
    });
    rig_ = surfacetest::MakeSurface({.videoPath = "landscape_640x360.mp4"});
    EXPECT_TRUE(surfacetest::StepUntilReady(player_, rig_));
    // Only portrait allowed, as the surface leaves it after a full-screen playback.
    Screen::set_autorotateToPortrait(false);
    Screen::set_autorotateToPortraitUpsideDown(false);
    Screen::set_autorotateToLandscapeLeft(false);
    Screen::set_autorotateToLandscapeRight(false);
  }

  static engine::PlayerOptions Options() {
    engine::PlayerOptions o = surfacetest::Options(surfacetest::ClipsProject());
    o.frameTime = kFrameTime;
    return o;
  }

  static bool AllRotationsAllowed() {
    return Screen::autorotateToPortrait() && Screen::autorotateToPortraitUpsideDown() &&
           Screen::autorotateToLandscapeLeft() && Screen::autorotateToLandscapeRight();
  }

  Starter* MakeStarter(int framesAhead) {
    auto* s = engine::GameObject::Create("Starter")->AddComponent<Starter>();
    s->surface = rig_.surface;
    s->startFrame = player_.frame() + framesAhead;
    return s;
  }

  // Declared before the player: its tear-down still writes records.
  std::vector<PlayRequest> plays;
  engine::Player player_;
  SurfaceRig rig_;
};

TEST_F(FullscreenPlayRoutineTest, FirstStepAllowsEveryRotationBeforeAnyWait) {
  std::unique_ptr<FullscreenPlayRoutine> routine = VideoTapController::PlayFullscreen(rig_.surface);
  // Made, not started.
  EXPECT_EQ(routine->step(), 0);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  EXPECT_FALSE(Screen::autorotateToLandscapeLeft());

  ASSERT_TRUE(routine->MoveNext());
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
  EXPECT_TRUE(AllRotationsAllowed());
  EXPECT_EQ(routine->Current(), engine::WaitForEndOfFrame());
  ASSERT_TRUE(routine->MoveNext());
  EXPECT_EQ(routine->Current(), engine::WaitForSeconds(0.3f));
  EXPECT_TRUE(plays.empty());
  EXPECT_FALSE(routine->MoveNext());
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_TRUE(plays[0].fullScreen);
  EXPECT_EQ(plays[0].seekPosition, 0.0f);
  EXPECT_FALSE(routine->MoveNext());  // ended: nothing more
  EXPECT_EQ(plays.size(), 1u);
}

TEST_F(FullscreenPlayRoutineTest, PlaysFullScreen0Point3SecondsAfterTheEndOfItsFrame) {
  Starter* starter = MakeStarter(2);
  for (int i = 0; i < 8; ++i) player_.Step();
  ASSERT_GE(starter->startedAt, 0.0);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].frame, starter->startFrame + 3);
  EXPECT_GE(plays[0].time - starter->startedAt, 0.3);
  EXPECT_LT(plays[0].time - kFrameTime - starter->startedAt, 0.3);  // not a frame earlier
  EXPECT_TRUE(plays[0].fullScreen);
  EXPECT_EQ(plays[0].seekPosition, 0.0f);
  EXPECT_EQ(rig_.Player().GetStatus(), videoplayer::VideoStatus::PlayingFullscreen);
}

TEST_F(FullscreenPlayRoutineTest, DestroyingItsBehaviourCancelsThePlayButKeepsTheRotation) {
  Starter* starter = MakeStarter(1);
  player_.Step();
  player_.Step();  // started in this frame
  ASSERT_GE(starter->startedAt, 0.0);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
  engine::Object::Destroy(starter->gameObject());
  for (int i = 0; i < 8; ++i) player_.Step();
  EXPECT_TRUE(plays.empty());
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
  EXPECT_TRUE(AllRotationsAllowed());
}

TEST_F(FullscreenPlayRoutineTest, StoppingItsBehavioursCoroutinesCancelsThePlay) {
  Starter* starter = MakeStarter(1);
  player_.Step();
  player_.Step();
  starter->StopAllCoroutines();
  for (int i = 0; i < 8; ++i) player_.Step();
  EXPECT_TRUE(plays.empty());
}

TEST_F(FullscreenPlayRoutineTest, SurfaceGoneWhileWaitingPlaysNothingAndSaysSo) {
  MakeStarter(1);
  player_.Step();
  player_.Step();
  engine::Object::Destroy(rig_.quad);
  for (int i = 0; i < 8; ++i) player_.Step();
  EXPECT_TRUE(plays.empty());
  bool warned = false;
  for (const engine::LogEntry& e : player_.log())
    warned |= e.level == engine::LogLevel::Warning &&
              e.text.find("FullscreenPlayRoutine") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST_F(FullscreenPlayRoutineTest, CannotBeResetAndDisposeEndsIt) {
  std::unique_ptr<FullscreenPlayRoutine> routine = VideoTapController::PlayFullscreen(rig_.surface);
  ASSERT_TRUE(routine->MoveNext());
  EXPECT_THROW(routine->Reset(), engine::NotSupportedError);
  routine->Dispose();
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_TRUE(plays.empty());
}

}  // namespace
}  // namespace viewer
