// The gesture hub's tap recogniser and back key, driven through real frames.
// Frames last 1/64 s, so 500 ms is exactly 32 frames and a second 64 frames,
// both exact in the engine's float time and in wall-clock ticks.

#include "app/touch_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/shell_rig.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/time.h"

namespace viewer {
namespace {

using engine::Vector2;

constexpr double kFrame = 1.0 / 64.0;
constexpr int kWindowFrames = 32;  // 500 ms
constexpr int kSecondFrames = 64;

// Polls the hub in Update, as AppMain does.
class PollProbe : public engine::MonoBehaviour {
 public:
  void Update() override { TouchInput::Poll(); }
};

class TouchInputTest : public shelltest::StaticStateTest {
 protected:
  void SetUp() override {
    StaticStateTest::SetUp();
    engine::PlayerOptions options;
    options.frameTime = kFrame;
    options.screenWidth = 1080;
    options.screenHeight = 1920;  // distance limit 108 pixels
    player_ = std::make_unique<engine::Player>(options);
    engine::GameObject::Create("Hub")->AddComponent<PollProbe>();
    TouchInput::SingleTap.Add(Record("single"));
    TouchInput::DoubleTap.Add(Record("double"));
    TouchInput::BackPressed.Add(Record("back"));
  }
  void TearDown() override {
    engine::WallClock::SetSource({});
    player_.reset();
    StaticStateTest::TearDown();
  }

  engine::Delegate<> Record(const char* what) {
    return engine::Delegate<>(what, [this, what] {
      events.push_back(std::string(what) + "@" + std::to_string(player_->frame()));
    });
  }
  // Steps up to the frame before `frame`.
  void StepUntilBefore(int frame) {
    while (player_->frame() + 1 < frame) player_->Step();
  }
  // A press and release of the primary button, released in `frame`.
  void ReleaseAt(int frame, Vector2 topLeft = {500, 900}) {
    StepUntilBefore(frame);
    player_->QueueMouseDown(topLeft);
    player_->QueueMouseUp(topLeft);
    player_->Step();
  }
  void KeyDownAt(int frame) {
    StepUntilBefore(frame);
    player_->QueueKeyDown(static_cast<int>(engine::KeyCode::Escape));
    player_->Step();
  }
  void KeyUpAt(int frame) {
    StepUntilBefore(frame);
    player_->QueueKeyUp(static_cast<int>(engine::KeyCode::Escape));
    player_->Step();
  }
  void RunTo(int frame) {
    while (player_->frame() < frame) player_->Step();
  }

  std::unique_ptr<engine::Player> player_;
  std::vector<std::string> events;
  int64_t wallMs = 0;  // for tests that drive the wall clock themselves
};

using Events = std::vector<std::string>;

TEST_F(TouchInputTest, SingleTapAtTheFirstPollPastTheWindow) {
  ReleaseAt(8);
  RunTo(8 + kWindowFrames);  // exactly 500 ms: not yet
  EXPECT_EQ(events, Events{});
  EXPECT_TRUE(TouchInput::tapPending);
  RunTo(8 + kWindowFrames + 1);
  EXPECT_EQ(events, Events{"single@41"});
  EXPECT_FALSE(TouchInput::tapPending);
  RunTo(300);
  EXPECT_EQ(events, Events{"single@41"});
}

TEST_F(TouchInputTest, SecondReleaseInsideTheWindowIsADoubleTapAndNoSingleFollows) {
  ReleaseAt(8, {500, 900});
  ReleaseAt(8 + kWindowFrames - 1, {540, 950});  // 484 ms later, 64 pixels away
  RunTo(300);
  EXPECT_EQ(events, Events{"double@39"});
  EXPECT_TRUE(TouchInput::tapPending);
  EXPECT_TRUE(TouchInput::tapHandled);
}

TEST_F(TouchInputTest, ReleaseExactlyAtTheWindowStartsANewFirstTap) {
  ReleaseAt(8);
  ReleaseAt(8 + kWindowFrames);  // 500 ms: the test is strictly less than
  RunTo(300);
  EXPECT_EQ(events, Events{"single@73"});  // 500 ms after the second release, plus one poll
}

struct DistanceCase {
  const char* name;
  int width;
  int height;
  Vector2 second;  // first release at (100, 100)
  bool isDouble;
};

class TouchInputDistance : public TouchInputTest,
                           public testing::WithParamInterface<DistanceCase> {};

TEST_P(TouchInputDistance, DoubleTapNeedsTheSecondReleaseNearerThanATenthOfTheShorterSide) {
  const DistanceCase& c = GetParam();
  player_->SetScreen(c.width, c.height, 326.0f);
  ReleaseAt(8, {100, 100});
  ReleaseAt(8 + 19, c.second);  // about 300 ms later
  RunTo(300);
  if (c.isDouble) {
    EXPECT_EQ(events, Events{"double@27"});
  } else {
    // The first release gives nothing; the second one a single tap 500 ms after it.
    EXPECT_EQ(events, Events{"single@60"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, TouchInputDistance,
    testing::Values(DistanceCase{"JustInsidePortrait", 1080, 1920, {207, 100}, true},
                    DistanceCase{"AtTheLimitPortrait", 1080, 1920, {208, 100}, false},
                    DistanceCase{"DiagonalInside", 1080, 1920, {176, 176}, true},    // 107.5
                    DistanceCase{"DiagonalOutside", 1080, 1920, {177, 177}, false},  // 108.9
                    DistanceCase{"LandscapeUsesTheHeight", 1920, 1080, {100, 207}, true},
                    DistanceCase{"NarrowScreen", 500, 2000, {150, 100}, false},  // limit 50
                    DistanceCase{"NarrowScreenInside", 500, 2000, {149, 100}, true}),
    [](const testing::TestParamInfo<DistanceCase>& info) { return std::string(info.param.name); });

TEST_F(TouchInputTest, ThreeQuickReleasesGiveTwoDoubleTapsAndNoSingle) {
  ReleaseAt(8);
  ReleaseAt(16);
  ReleaseAt(24);
  RunTo(200);
  EXPECT_EQ(events, (Events{"double@16", "double@24"}));
}

TEST_F(TouchInputTest, AfterADoubleTapTheWindowStillCountsFromTheKeptFirstTap) {
  ReleaseAt(8);
  ReleaseAt(16);                     // double tap; the first tap at frame 8 is kept
  ReleaseAt(8 + kWindowFrames + 2);  // 531 ms after the kept first tap: a new first tap
  RunTo(300);
  EXPECT_EQ(events, (Events{"double@16", "single@75"}));
}

TEST_F(TouchInputTest, AfterADoubleTapAFarReleaseStartsANewFirstTap) {
  ReleaseAt(8, {100, 100});
  ReleaseAt(16, {110, 100});
  ReleaseAt(20, {600, 100});  // inside the window but far from the first tap
  RunTo(300);
  EXPECT_EQ(events, (Events{"double@16", "single@53"}));
}

TEST_F(TouchInputTest, HeldBackKeyRepeatsOnceMoreThanASecondHasPassed) {
  KeyDownAt(8);
  RunTo(8 + kSecondFrames);  // exactly one second since: still latched
  EXPECT_EQ(events, Events{"back@8"});
  RunTo(8 + 2 * kSecondFrames + 2);
  EXPECT_EQ(events, (Events{"back@8", "back@73", "back@138"}));
}

TEST_F(TouchInputTest, PressingTheBackKeyAgainWithinASecondRaisesNothing) {
  KeyDownAt(8);
  KeyUpAt(20);
  KeyDownAt(40);
  KeyUpAt(50);
  RunTo(100);
  EXPECT_EQ(events, Events{"back@8"});
  KeyDownAt(101);
  EXPECT_EQ(events, (Events{"back@8", "back@101"}));
}

TEST_F(TouchInputTest, BackPressedComesBeforeATapEventOfTheSamePoll) {
  ReleaseAt(8);
  StepUntilBefore(16);
  player_->QueueKeyDown(static_cast<int>(engine::KeyCode::Escape));
  player_->QueueMouseDown({500, 900});
  player_->QueueMouseUp({500, 900});
  player_->Step();
  EXPECT_EQ(events, (Events{"back@16", "double@16"}));
}

TEST_F(TouchInputTest, GuiConsumptionLosesTheReleaseOfThatPoll) {
  RunTo(7);
  TouchInput::guiConsumedPointer = true;  // as a GUI element would in frame 7's passes
  StepUntilBefore(8);
  player_->QueueKeyDown(static_cast<int>(engine::KeyCode::Escape));
  ReleaseAt(8);
  KeyUpAt(9);
  RunTo(200);
  EXPECT_EQ(events, Events{"back@8"});  // the back key is read before the flag
  EXPECT_FALSE(TouchInput::guiConsumedPointer);
  EXPECT_FALSE(TouchInput::tapPending);
}

TEST_F(TouchInputTest, GuiConsumptionDelaysADueSingleTapByOnePoll) {
  ReleaseAt(8);
  RunTo(8 + kWindowFrames);
  TouchInput::guiConsumedPointer = true;
  RunTo(8 + kWindowFrames + 1);
  EXPECT_EQ(events, Events{});
  EXPECT_FALSE(TouchInput::guiConsumedPointer);
  RunTo(8 + kWindowFrames + 2);
  EXPECT_EQ(events, Events{"single@42"});
}

TEST_F(TouchInputTest, TapsAreTimedByTheWallClockNotByEngineTime) {
  engine::WallClock::SetSource([this] {
    return int64_t{638000000000000000} + wallMs * engine::WallClock::TicksPerMillisecond;
  });
  ReleaseAt(8);
  RunTo(8 + 4 * kWindowFrames);  // two seconds of engine time, no wall-clock time
  EXPECT_EQ(events, Events{});
  wallMs = 499;
  ReleaseAt(player_->frame() + 1);
  EXPECT_EQ(events, Events{"double@137"});

  TouchInput::ResetState();
  TouchInput::SingleTap.Add(Record("single"));
  wallMs = 1000;
  ReleaseAt(player_->frame() + 1);
  wallMs = 1501;
  player_->Step();
  EXPECT_EQ(events, (Events{"double@137", "single@139"}));
}

TEST(TouchInputReset, PutsEveryFieldBackAndEmptiesTheEvents) {
  TouchInput::guiConsumedPointer = true;
  TouchInput::lastBackTime = 3.0f;
  TouchInput::backLatched = true;
  TouchInput::tapHandled = true;
  TouchInput::tapPending = true;
  TouchInput::firstTapPosition = engine::Vector3(1, 2, 0);
  TouchInput::firstTapTime = 42;
  TouchInput::SingleTap.Add(engine::Delegate<>(nullptr, [] {}));
  TouchInput::ResetState();
  EXPECT_FALSE(TouchInput::guiConsumedPointer);
  EXPECT_EQ(TouchInput::lastBackTime, 0.0f);
  EXPECT_FALSE(TouchInput::backLatched);
  EXPECT_FALSE(TouchInput::tapHandled);
  EXPECT_FALSE(TouchInput::tapPending);
  EXPECT_EQ(TouchInput::firstTapPosition, engine::Vector3());
  EXPECT_EQ(TouchInput::firstTapTime, 0);
  EXPECT_TRUE(TouchInput::SingleTap.empty());
  EXPECT_EQ(TouchInput::doubleTapWindowMs, 500);
  EXPECT_EQ(TouchInput::tapDistanceFactor, 0.1f);
}

}  // namespace
}  // namespace viewer
