// The video target tracker: content shown and hidden with the target, videos
// started when found and paused after a long loss.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ar/video_target_tracker.h"
#include "platform/arkit/scripted_tracking.h"
#include "platform/engine/core/trace.h"
#include "video/surface_rig.h"

using arkit::ScriptedTracking;
using arkit::TrackableStatus;
using engine::GameObject;
using engine::Player;
using surfacetest::ClipsProject;
using surfacetest::MakeKit;
using surfacetest::MakeSurface;
using surfacetest::MakeTarget;
using surfacetest::Options;
using surfacetest::StepUntil;
using surfacetest::StepUntilReady;
using surfacetest::SurfaceRig;
using videoplayer::VideoStatus;
using viewer::VideoTargetTracker;

namespace {

// Drives a VideoTargetTracker through scripted target statuses and checks what it does to the
// renderers, colliders and videos below its target. A status set by a test reaches the tracker in
// the next frame, which then shows or hides the content and may issue video commands. Those
// commands are collected from the player's trace with their frame and seek position, so tests can
// tell when a video was started or paused and where it resumed. Most tests use one scene with a
// single target; the others build their own where the tracker must arrive late or has no target at
// all.
constexpr const char* kTarget = "Stones";

// A video command seen in the trace.
struct Command {
  int frame = 0;
  // The id of the video player that got the command, used to keep several videos in one trace
  // apart.
  int player = 0;
  std::string op;
  float seekPosition = 0.0f;
};

// Takes the options by value and returns the changed copy, which lets the constructor set the
// frame time in its initialiser list.
engine::PlayerOptions WithFrameTime(engine::PlayerOptions o, double frameTime) {
  o.frameTime = frameTime;
  return o;
}

// The scene: the kit, an image target with the tracker, a video quad on it
// and a content object with a renderer and a collider.
class TrackerScene {
 public:
  // The defaults describe a video that may start by itself on texture. The cases that must not
  // start change one of the first two arguments.
  explicit TrackerScene(bool playWhenFound = true, int mediaKind = 2, double frameTime = 1.0 / 60.0)
      : player_(WithFrameTime(Options(ClipsProject()), frameTime)) {
    player_.SetTraceSink([this](const engine::TraceRecord& r) {
      if (r.kind != "video") return;
      commands.push_back({r.frame, r.fields.value("id", 0), r.fields.value("op", ""),
                          r.fields.value("seekPosition", 0.0f)});
    });
    MakeKit();
    target = MakeTarget(kTarget);
    tracker = target->AddComponent<VideoTargetTracker>();
    // The video is placed below the target, because the tracker acts on what it finds among the
    // target's children.
    video = MakeSurface({.videoPath = "landscape_640x360.mp4",
                         .mediaKind = mediaKind,
                         .playWhenFound = playWhenFound,
                         .parent = target});
    // Plain content without a video, to show that hiding and showing covers any child's renderer
    // and collider.
    content = GameObject::Create("Content");
    content->transform()->SetParent(target->transform(), false);
    contentRenderer = surfacetest::AddRenderer(content);
    contentCollider = content->AddComponent<engine::BoxCollider>();
  }

  Player& player() { return player_; }
  void Step() { player_.Step(); }
  // Steps the player, so by the time it returns the first frame has run and the tracker's Start
  // has already hidden the content.
  bool Ready() { return StepUntilReady(player_, video); }
  // Reported by the tracking update of the next frame, before its Update pass.
  void Report(TrackableStatus status) { ScriptedTracking::Instance().SetStatus(kTarget, status); }
  void Found() { Report(TrackableStatus::Tracked); }
  void Lost() { Report(TrackableStatus::NotFound); }

  // The icon plane is left out: the surface shows or hides it by the video's status.
  bool ContentShown() const {
    return video.quadRenderer->enabled() && contentRenderer->enabled() &&
           contentCollider->enabled() && video.quad->GetComponent<engine::Collider>()->enabled();
  }
  // Not the opposite of ContentShown: if only some parts are switched, both return false, so a
  // half-finished change fails either check.
  bool ContentHidden() const {
    return !video.quadRenderer->enabled() && !video.iconRenderer->enabled() &&
           !contentRenderer->enabled() && !contentCollider->enabled() &&
           !video.quad->GetComponent<engine::Collider>()->enabled();
  }
  // Keeps only commands to this scene's own video; those sent to other videos in the same player
  // are left out.
  std::vector<Command> Ops(const std::string& op) const {
    std::vector<Command> out;
    for (const Command& c : commands)
      if (c.op == op && c.player == video.Player().id()) out.push_back(c);
    return out;
  }
  std::vector<std::string> TrackerLines() const {
    std::vector<std::string> out;
    for (const engine::LogEntry& e : player_.log())
      if (e.text.rfind("Trackable ", 0) == 0) out.push_back(e.text);
    return out;
  }
  VideoStatus Status() { return video.Player().GetStatus(); }

  std::vector<Command> commands;
  GameObject* target = nullptr;
  VideoTargetTracker* tracker = nullptr;
  SurfaceRig video;
  GameObject* content = nullptr;
  engine::Renderer* contentRenderer = nullptr;
  engine::Collider* contentCollider = nullptr;

 private:
  // Declared last so that it is destroyed first: its trace sink writes to commands, which must
  // still exist during the tear-down.
  Player player_;
};

// A scene whose target was found and whose video plays on texture.
void FoundAndPlaying(TrackerScene& s) {
  ASSERT_TRUE(s.Ready());
  s.Found();
  s.Step();
  ASSERT_EQ(s.Status(), VideoStatus::Playing);
  s.Step();
  ASSERT_EQ(s.video.surface->PlaybackState(), 3);
}

}  // namespace

TEST(VideoTargetTracker, StartHidesTheContentAndRegistersWithTheTrackable) {
  TrackerScene s;
  s.Step();
  EXPECT_TRUE(s.ContentHidden());
  EXPECT_TRUE(s.tracker->trackable);
  EXPECT_EQ(s.tracker->trackable->handlerCount(), 1u);
  EXPECT_FALSE(s.tracker->wasFound);
  // The flag is set although the target was never found. It has no effect yet, since no time is
  // counted before the first find.
  EXPECT_TRUE(s.tracker->lostTimerRunning);
  // Registration reports "not found", then Start runs the lost steps itself.
  EXPECT_EQ(s.TrackerLines(),
            (std::vector<std::string>{"Trackable Stones lost", "Trackable Stones lost"}));
}

TEST(VideoTargetTracker, FoundShowsTheContentAndPlaysTheVideoOnTexture) {
  TrackerScene s;
  ASSERT_TRUE(s.Ready());
  s.Found();
  s.Step();
  EXPECT_TRUE(s.ContentShown());
  EXPECT_TRUE(s.tracker->wasFound);
  EXPECT_FALSE(s.tracker->lostTimerRunning);
  EXPECT_EQ(s.TrackerLines().back(), "Trackable Stones found");
  ASSERT_EQ(s.Ops("Play").size(), 1u);
  EXPECT_EQ(s.Ops("Play")[0].seekPosition, 0.0f);
  EXPECT_EQ(s.Status(), VideoStatus::Playing);
  // The surface picks the status up in the same frame's Update.
  EXPECT_EQ(s.video.surface->PlaybackState(), 3);
  EXPECT_FALSE(s.video.IconVisible()) << "no icon over a playing video";
}

struct NoStartCase {
  const char* name;
  bool playWhenFound;
  int mediaKind;
  // Names the case in test output (the raw bytes would include padding).
  friend void PrintTo(const NoStartCase& c, std::ostream* os) { *os << c.name; }
};

class VideoTargetTrackerNoStart : public testing::TestWithParam<NoStartCase> {};

TEST_P(VideoTargetTrackerNoStart, FoundOnlyShowsTheContent) {
  TrackerScene s(GetParam().playWhenFound, GetParam().mediaKind);
  ASSERT_TRUE(s.Ready());
  s.Found();
  s.Step();
  EXPECT_TRUE(s.ContentShown());
  EXPECT_TRUE(s.Ops("Play").empty());
  EXPECT_EQ(s.Status(), VideoStatus::Ready);
  // The icon stays over a video that is merely ready, whereas a playing one shows none.
  EXPECT_TRUE(s.video.IconVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoTargetTrackerNoStart,
                         testing::Values(NoStartCase{"NotSetToPlayWhenFound", false, 2},
                                         NoStartCase{"FullScreenOnly", true, 1}),
                         [](const testing::TestParamInfo<NoStartCase>& info) {
                           // GoogleTest builds the test's name from this, so the names must be
                           // unique and free of spaces and punctuation.
                           return info.param.name;
                         });

TEST(VideoTargetTracker, FoundBeforeTheVideoIsReadyStartsNothing) {
  TrackerScene s;
  // The tracker looks at the video only when a status is reported. The video becomes ready
  // afterwards, and since the status does not change again, nothing starts it later.
  s.Found();
  s.Step();  // the surface starts and loads in this frame, after the report
  EXPECT_TRUE(s.ContentShown());
  ASSERT_TRUE(s.Ready());
  EXPECT_TRUE(s.Ops("Play").empty());
  EXPECT_EQ(s.Status(), VideoStatus::Ready);
}

TEST(VideoTargetTracker, ShortLossHidesTheContentWithoutPausing) {
  TrackerScene s;
  ASSERT_NO_FATAL_FAILURE(FoundAndPlaying(s));
  s.Lost();
  s.Step();
  EXPECT_TRUE(s.ContentHidden());
  EXPECT_TRUE(s.tracker->lostTimerRunning);
  // Stays below the limit of 2 s. If the count were not reset by the find, this 1.5 s and the 1.0
  // s of the second loss would add up to 2.5 s and pause the video.
  s.player().StepSeconds(1.5);
  s.Found();
  s.Step();
  EXPECT_TRUE(s.ContentShown());
  EXPECT_FALSE(s.tracker->lostTimerRunning);
  s.player().StepSeconds(1.0);
  EXPECT_TRUE(s.Ops("Pause").empty());
  EXPECT_EQ(s.Ops("Play").size(), 1u) << "a playing video is not played again";
  EXPECT_EQ(s.Status(), VideoStatus::Playing);

  // Each loss starts its own count: 1.5 s and then 1.0 s is no long loss.
  s.Lost();
  s.player().StepSeconds(1.0);
  EXPECT_TRUE(s.Ops("Pause").empty());
}

struct LongLossCase {
  const char* name;
  double frameTime;
  int frames;  // frames from the loss to the pause, the loss's frame included
  // Names the case in test output (the raw bytes would include padding).
  friend void PrintTo(const LongLossCase& c, std::ostream* os) { *os << c.name; }
};

class VideoTargetTrackerLongLoss : public testing::TestWithParam<LongLossCase> {};

TEST_P(VideoTargetTrackerLongLoss, PausesOnTheFirstFramePastTheLimit) {
  TrackerScene s(true, 2, GetParam().frameTime);
  ASSERT_NO_FATAL_FAILURE(FoundAndPlaying(s));
  s.Lost();
  s.Step();
  const int lostFrame = s.player().frame();
  // The timer adds each frame's time after its check, starting in the frame of
  // the loss; the check passes in the first frame that starts above the limit.
  float summed = 0.0f;
  int frames = 0;
  // Repeats the tracker's own float additions instead of dividing the limit by the frame time,
  // because rounding in the sum can decide which frame is the first above the limit.
  while (!(summed > VideoTargetTracker::kPauseAfterLostSeconds)) {
    summed += static_cast<float>(GetParam().frameTime);
    ++frames;
  }
  ASSERT_EQ(frames, GetParam().frames);
  ASSERT_TRUE(StepUntil(
      s.player(), [&] { return !s.Ops("Pause").empty(); }, 200));
  // At 0.25 s a frame, the eighth frame after the loss starts at exactly 2.0 and does not pause;
  // the ninth starts at 2.25 and does. It then adds its own 0.25, which is why secondsLost ends at
  // 2.5.
  EXPECT_EQ(s.Ops("Pause")[0].frame, lostFrame + frames);
  // The pause frame adds its time too.
  EXPECT_FLOAT_EQ(s.tracker->secondsLost, summed + static_cast<float>(GetParam().frameTime));
  EXPECT_EQ(s.Status(), VideoStatus::Paused);
  EXPECT_FALSE(s.tracker->lostTimerRunning);
  // Longer than the limit, so a timer still running would have paused a second time.
  s.player().StepSeconds(3.0);
  EXPECT_EQ(s.Ops("Pause").size(), 1u) << "one check per loss";
}

// At 0.25 s a frame the sum reaches exactly 2.0 after 8 frames, which is not
// more than the limit: the pause waits for the ninth.
INSTANTIATE_TEST_SUITE_P(FrameTimes, VideoTargetTrackerLongLoss,
                         testing::Values(LongLossCase{"SixtyPerSecond", 1.0 / 60.0, 121},
                                         LongLossCase{"QuarterSecond", 0.25, 9}),
                         [](const testing::TestParamInfo<LongLossCase>& info) {
                           return info.param.name;
                         });

TEST(VideoTargetTracker, FoundAgainAfterALongLossResumesWhereItPaused) {
  TrackerScene s;
  ASSERT_NO_FATAL_FAILURE(FoundAndPlaying(s));
  s.Lost();
  ASSERT_TRUE(StepUntil(
      s.player(), [&] { return !s.Ops("Pause").empty(); }, 200));
  const float pausedAt = s.video.Player().GetCurrentPosition();
  // The video kept playing unseen while the loss was being counted, so its position is past the 2
  // s limit when the pause comes.
  EXPECT_GT(pausedAt, 2.0f);
  s.player().StepSeconds(0.5);
  s.Found();
  s.Step();
  ASSERT_EQ(s.Ops("Play").size(), 2u);
  EXPECT_FLOAT_EQ(s.Ops("Play")[1].seekPosition, pausedAt);
  EXPECT_EQ(s.Status(), VideoStatus::Playing);
}

TEST(VideoTargetTracker, LossOfAVideoNotPlayingOnTexturePausesNothing) {
  TrackerScene s;
  ASSERT_TRUE(s.Ready());
  s.Found();
  s.Step();
  // Goes straight to the player and is recorded like any other pause, so it is the one entry
  // counted below.
  s.video.Player().Pause();  // the user's tap
  s.Step();
  s.Lost();
  s.player().StepSeconds(3.0);
  EXPECT_EQ(s.Ops("Pause").size(), 1u) << "only the user's pause";
  EXPECT_FALSE(s.tracker->lostTimerRunning) << "the timer stops all the same";
}

TEST(VideoTargetTracker, AnotherFoundStatusResumesAVideoPausedByTheUser) {
  TrackerScene s;
  ASSERT_NO_FATAL_FAILURE(FoundAndPlaying(s));
  s.player().StepSeconds(0.5);
  s.video.Player().Pause();
  s.Step();
  const float pausedAt = s.video.Player().GetCurrentPosition();
  // A change from one found status to another is reported as a new find. The tracker does not
  // distinguish a pause by the user from its own, so it resumes the video at the paused position.
  s.Report(TrackableStatus::ExtendedTracked);
  s.Step();
  ASSERT_EQ(s.Ops("Play").size(), 2u);
  EXPECT_FLOAT_EQ(s.Ops("Play")[1].seekPosition, pausedAt);
  EXPECT_EQ(s.Status(), VideoStatus::Playing);
}

TEST(VideoTargetTracker, FoundRestartsAVideoThatReachedItsEnd) {
  TrackerScene s;
  ASSERT_TRUE(s.Ready());
  s.Found();
  s.Step();
  // Starts close to the end so that the video finishes soon. This is the second Play in the trace,
  // after the one from the find, which makes the restart the third.
  s.video.Player().Play(false, 2.9f);
  ASSERT_TRUE(StepUntil(s.player(), [&] { return s.video.surface->PlaybackState() == 0; }));
  s.Lost();
  s.Step();
  s.Found();
  s.Step();
  ASSERT_EQ(s.Ops("Play").size(), 3u);
  EXPECT_EQ(s.Ops("Play")[2].seekPosition, 0.0f);
  EXPECT_EQ(s.Status(), VideoStatus::Playing);
  EXPECT_LT(s.video.Player().GetCurrentPosition(), 0.1f);
}

TEST(VideoTargetTracker, LossesBeforeTheFirstFoundRunNoTimer) {
  TrackerScene s;
  ASSERT_TRUE(s.Ready());
  s.video.Player().Play(false, 0.0f);  // started without the target
  // An unchanged status is not reported again, so passing through Undefined makes the NotFound
  // that follows a new report.
  s.Report(TrackableStatus::Undefined);
  s.Step();
  s.Lost();
  s.player().StepSeconds(2.5);
  EXPECT_FALSE(s.tracker->wasFound);
  // No time is counted while the target has never been found, so the video started by hand plays
  // on beyond the limit.
  EXPECT_EQ(s.tracker->secondsLost, 0.0f);
  EXPECT_TRUE(s.Ops("Pause").empty());
  EXPECT_EQ(s.Status(), VideoStatus::Playing);
}

TEST(VideoTargetTracker, TargetAlreadyFoundAtStartStaysHiddenUntilTheNextFoundReport) {
  Player player(Options(ClipsProject()));
  surfacetest::MakeKit();
  GameObject* target = MakeTarget(kTarget);
  GameObject* content = GameObject::Create("Content");
  content->transform()->SetParent(target->transform(), false);
  engine::Renderer* renderer = surfacetest::AddRenderer(content);
  ScriptedTracking::Instance().SetStatus(kTarget, TrackableStatus::Tracked);
  // The find is reported before the tracker exists. TrackerScene cannot be used here because it
  // adds its tracker before the first frame.
  player.StepFrames(2);
  ASSERT_EQ(target->GetComponent<arkit::TrackableBehaviour>()->CurrentStatus(),
            TrackableStatus::Tracked);

  auto* tracker = target->AddComponent<VideoTargetTracker>();
  player.ClearLog();
  player.Step();
  EXPECT_FALSE(renderer->enabled());
  // Registering passes on the current status, so the tracker notes a find; its Start then runs the
  // lost steps, which hide the content and start the timer. Both flags are therefore set at once.
  EXPECT_TRUE(tracker->wasFound);
  EXPECT_TRUE(tracker->lostTimerRunning);
  ASSERT_EQ(player.log().size(), 2u);
  EXPECT_EQ(player.log()[0].text, "Trackable Stones found");
  EXPECT_EQ(player.log()[1].text, "Trackable Stones lost");
  player.StepFrames(10);
  EXPECT_FALSE(renderer->enabled()) << "an unchanged status is not reported again";

  // Another status that counts as found. Being a change, it is reported, and the content appears
  // at last.
  ScriptedTracking::Instance().SetStatus(kTarget, TrackableStatus::Detected);
  player.Step();
  EXPECT_TRUE(renderer->enabled());
}

TEST(VideoTargetTracker, InactiveChildrenKeepTheirFlags) {
  TrackerScene s;
  GameObject* off = GameObject::Create("Inactive");
  off->transform()->SetParent(s.target->transform(), false);
  engine::Renderer* shown = surfacetest::AddRenderer(off);
  engine::Collider* collider = off->AddComponent<engine::BoxCollider>();
  GameObject* offChild = GameObject::Create("InactiveChild");
  offChild->transform()->SetParent(off->transform(), false);
  engine::Renderer* hidden = surfacetest::AddRenderer(offChild);
  hidden->set_enabled(false);
  // Deactivates the child below it too. Both are skipped when the target's content is hidden and
  // when it is shown.
  off->SetActive(false);

  s.Step();
  ASSERT_TRUE(s.ContentHidden());
  EXPECT_TRUE(shown->enabled());
  EXPECT_TRUE(collider->enabled());
  EXPECT_FALSE(hidden->enabled());

  // Turned off by hand so that the find would be caught if it enabled the collider. Before this,
  // the flags left on would have revealed an unwanted hiding.
  collider->set_enabled(false);
  s.Found();
  s.Step();
  ASSERT_TRUE(s.ContentShown());
  EXPECT_TRUE(shown->enabled());
  EXPECT_FALSE(collider->enabled());
  EXPECT_FALSE(hidden->enabled());
}

TEST(VideoTargetTracker, FoundPausesTheOtherPlayingVideos) {
  TrackerScene s;
  GameObject* other = MakeTarget("Other");
  SurfaceRig otherVideo = MakeSurface({.videoPath = "portrait_360x640.mp4", .parent = other});
  SurfaceRig idleVideo = MakeSurface({.videoPath = "portrait_360x640.mp4"});
  ASSERT_TRUE(s.Ready());
  ASSERT_TRUE(StepUntilReady(s.player(), otherVideo));
  ASSERT_TRUE(StepUntilReady(s.player(), idleVideo));
  otherVideo.Player().Play(false, 0.0f);
  // One frame for the other surface to take over the playing status of its player before the
  // target is found.
  s.Step();
  ASSERT_EQ(otherVideo.surface->PlaybackState(), 3);

  s.Found();
  s.Step();
  EXPECT_EQ(otherVideo.Player().GetStatus(), VideoStatus::Paused);
  // Only playing videos are paused: the idle one keeps its Ready status, and the found target's
  // own video starts.
  EXPECT_EQ(idleVideo.Player().GetStatus(), VideoStatus::Ready);
  EXPECT_EQ(s.Status(), VideoStatus::Playing);
}

TEST(VideoTargetTracker, WithoutATrackableItOnlyHidesTheContent) {
  Player player(Options(ClipsProject()));
  GameObject* holder = GameObject::Create("Loose");
  engine::Renderer* renderer = surfacetest::AddRenderer(holder);
  auto* tracker = holder->AddComponent<VideoTargetTracker>();
  // Start hides the content even with nothing to register with. As no report can ever come, the
  // content stays hidden through the seconds that follow.
  player.StepFrames(3);
  EXPECT_FALSE(tracker->trackable);
  EXPECT_FALSE(renderer->enabled());
  EXPECT_FALSE(tracker->wasFound);
  player.StepSeconds(3.0);
  EXPECT_FALSE(renderer->enabled());
}
