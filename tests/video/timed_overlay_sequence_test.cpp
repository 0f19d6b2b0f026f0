// The timed overlays: when each overlay is activated against the watched
// video's recorded status (the strict delay, the clock restarted on every
// frame without playback, full screen, unsorted and negative delays, missing
// delays and empty slots), and HideAllOverlays.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/trace.h"
#include "video/target_video_surface.h"
#include "video/timed_overlay_sequence.h"

namespace viewer {
namespace {

using engine::GameObject;

constexpr double kFrame = 0.25;  // exact in binary, so every delay boundary is exact
constexpr double kNever = -1.0;

// From `from` seconds on, the surface records `status`.
struct Segment {
  double from;
  int status;
};

// A sequence watching a surface whose recorded status follows a script (the
// surface itself is disabled, so nothing but the script writes its status),
// with one overlay per delay, inactive at start. Activations and
// deactivations are read from the engine's "active" trace records.
class OverlayRun {
 public:
  OverlayRun(std::vector<float> delays, std::vector<Segment> script, bool withVideo = true,
             size_t emptySlot = SIZE_MAX)
      : player(Options()), script_(std::move(script)) {
    player.SetTraceSink([this](const engine::TraceRecord& r) {
      if (r.kind != "active") return;
      const std::string path = r.fields["path"].get<std::string>();
      if (r.fields["value"].get<bool>()) {
        if (!shown.count(path)) shown[path] = r.time;
      } else {
        hidden.push_back(path);
      }
    });
    GameObject* quad = GameObject::Create("Video");
    surface = quad->AddComponent<TargetVideoSurface>();
    surface->set_enabled(false);
    surface->playbackState = 4;
    sequence = GameObject::Create("Captions")->AddComponent<TimedOverlaySequence>();
    if (withVideo) sequence->set_Video(surface);
    for (size_t i = 0; i < delays.size(); ++i) {
      GameObject* o = GameObject::Create("Caption" + std::to_string(i));
      o->SetActive(false);
      overlays.push_back(o);
      sequence->overlays.push_back(i == emptySlot ? nullptr : o);
    }
    sequence->overlayDelays = std::move(delays);
    hidden.clear();  // the fixture's own deactivations
    // The status of each frame is recorded before the sequence's Update.
    player.AddFrameHook(engine::FramePhase::BeforeUpdate, this, [this] {
      for (const Segment& s : script_)
        if (player.time() >= s.from - 1e-9) surface->playbackState = s.status;
    });
  }
  ~OverlayRun() { player.RemoveFrameHooks(this); }

  void RunUntil(double seconds) {
    while (player.time() < seconds - 1e-9) player.Step();
  }
  // When overlay i was first shown, or kNever.
  double ShownAt(size_t i) const {
    auto it = shown.find("Caption" + std::to_string(i));
    return it == shown.end() ? kNever : it->second;
  }

  std::map<std::string, double> shown;
  std::vector<std::string> hidden;
  engine::Player player;
  TargetVideoSurface* surface = nullptr;
  TimedOverlaySequence* sequence = nullptr;
  std::vector<GameObject*> overlays;

 private:
  static engine::PlayerOptions Options() {
    engine::PlayerOptions o;
    o.frameTime = kFrame;
    return o;
  }
  std::vector<Segment> script_;
};

struct TimingCase {
  const char* name;
  std::vector<float> delays;
  std::vector<Segment> script;
  std::vector<double> shownAt;  // per overlay; kNever when it never shows
  bool withVideo = true;
  size_t emptySlot = SIZE_MAX;
};

void PrintTo(const TimingCase& c, std::ostream* os) {
  *os << c.name;
}

class OverlayTiming : public testing::TestWithParam<TimingCase> {};

}  // namespace

// Playback starting at 1.0 s leaves the clock at 0.75 s, the last frame
// before it; an overlay shows on the first frame later than clock + delay.
TEST_P(OverlayTiming, ShowsEachOverlayOnceItsDelayHasPassed) {
  const TimingCase& c = GetParam();
  OverlayRun run(c.delays, c.script, c.withVideo, c.emptySlot);
  run.RunUntil(12.0);
  for (size_t i = 0; i < c.shownAt.size(); ++i)
    EXPECT_DOUBLE_EQ(run.ShownAt(i), c.shownAt[i]) << "overlay " << i;
  EXPECT_TRUE(run.hidden.empty()) << "the sequence never hides an overlay";
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, OverlayTiming,
    testing::Values(
        TimingCase{"ZeroDelayOnTheFirstPlayingFrame", {0.0f}, {{0, 4}, {1.0, 3}}, {1.0}},
        TimingCase{"StrictlyLaterThanTheDelay", {1.0f}, {{0, 4}, {1.0, 3}}, {2.0}},
        TimingCase{"NegativeDelayOnTheFirstFrameWithoutPlayback", {-0.5f}, {{0, 4}}, {0.0}},
        TimingCase{"UnsortedDelays", {3.0f, 1.0f, 2.0f}, {{0, 2}, {1.0, 3}}, {4.0, 2.0, 3.0}},
        // Three seconds of play, paused, played again at 6.0: the 2 s overlay
        // stays from the first play, the 4 s one counts from the restart.
        TimingCase{
            "PauseAndPlayAgain", {2.0f, 4.0f}, {{0, 4}, {1.0, 3}, {4.0, 1}, {6.0, 3}}, {3.0, 10.0}},
        TimingCase{"NoneWhilePlayingFullScreen",
                   {1.0f, 3.0f},
                   {{0, 4}, {1.0, 3}, {2.5, 7}, {8.0, 4}},
                   {2.0, kNever}},
        TimingCase{
            "EndedVideoRestartsTheClock", {1.0f, 2.5f}, {{0, 3}, {2.0, 0}, {5.0, 3}}, {1.25, 7.5}},
        TimingCase{"EmptySlotIsSkipped", {0.5f, 0.5f}, {{0, 3}}, {kNever, 0.75}, true, 0},
        TimingCase{"NoWatchedVideoDoesNothing", {-1.0f}, {{0, 3}}, {kNever}, false}),
    [](const testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST(TimedOverlaySequence, FewerDelaysThanOverlaysLeavesTheRestHidden) {
  OverlayRun run({0.5f, 0.5f}, {{0, 3}});
  run.sequence->overlayDelays.pop_back();
  run.RunUntil(5.0);
  EXPECT_DOUBLE_EQ(run.ShownAt(0), 0.75);
  EXPECT_DOUBLE_EQ(run.ShownAt(1), kNever);
}

TEST(TimedOverlaySequence, HideAllOverlaysHidesEverythingAndPassedDelaysShowAgain) {
  OverlayRun run({1.0f, 2.0f, 8.0f}, {{0, 4}, {1.0, 3}, {5.0, 1}});
  run.RunUntil(4.0);
  ASSERT_TRUE(run.overlays[0]->activeSelf());
  ASSERT_TRUE(run.overlays[1]->activeSelf());
  // While the video plays: hidden now, shown again by the next frame's Update.
  run.sequence->HideAllOverlays();
  EXPECT_EQ(run.hidden, (std::vector<std::string>{"Caption0", "Caption1"}));
  EXPECT_FALSE(run.overlays[0]->activeSelf());
  EXPECT_FALSE(run.overlays[1]->activeSelf());
  run.player.Step();
  EXPECT_TRUE(run.overlays[0]->activeSelf());
  EXPECT_TRUE(run.overlays[1]->activeSelf());
  EXPECT_FALSE(run.overlays[2]->activeSelf());
  // Once paused, the clock restarts every frame: hidden overlays stay hidden.
  run.RunUntil(6.0);
  run.sequence->HideAllOverlays();
  run.RunUntil(9.0);
  for (GameObject* o : run.overlays) EXPECT_FALSE(o->activeSelf());
}

}  // namespace viewer
