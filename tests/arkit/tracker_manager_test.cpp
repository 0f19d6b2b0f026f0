// The tracker manager: image tracker, state manager, tracking source.

#include <gtest/gtest.h>

#include "arkit/kit_support.h"
#include "platform/arkit/camera_device.h"
#include "platform/arkit/scripted_tracking.h"
#include "platform/arkit/tracker_manager.h"

using arkit::ImageTracker;
using arkit::ScriptedTracking;
using arkit::TrackableBehaviour;
using arkit::TrackableStatus;
using arkit::TrackerManager;
using arkittest::TracedPlayer;

// Tests the tracker manager and what hangs from it: the image tracker, the list of found
// trackables and the source that statuses come from. Most tests build a player, add the main AR
// behaviour, script or install statuses and then step once, since the step is what carries a
// status to the behaviours. The manager, the camera and the scripted tracking are reached through
// Instance(), which answers for the current run.
TEST(TrackerManager, NoImageTrackerWithoutAMainArBehaviour) {
  TracedPlayer run;
  EXPECT_EQ(TrackerManager::Instance().GetImageTracker(), nullptr);
  arkittest::MakeKit();
  EXPECT_NE(TrackerManager::Instance().GetImageTracker(), nullptr);
}

TEST(ImageTracker, StopAndStartReportTheirResults) {
  TracedPlayer run;
  arkittest::MakeKit();
  // The tracker is running after the kit's first step, without a call to Start.
  run.Step();
  ImageTracker* tracker = TrackerManager::Instance().GetImageTracker();
  ASSERT_TRUE(tracker->IsActive());
  EXPECT_TRUE(tracker->Stop());
  EXPECT_FALSE(tracker->IsActive());
  EXPECT_FALSE(tracker->Stop()) << "not running";
  EXPECT_TRUE(tracker->Start());
  // Starting a running tracker succeeds, whereas stopping a stopped one reports false.
  EXPECT_TRUE(tracker->Start());
  EXPECT_TRUE(tracker->IsActive());
  auto records = run.Of("camera");
  // Each of the four calls writes a record, failed or not. The kit's own start may have written
  // others before them, so the checks count from the end; the size is asserted first because the
  // subtraction below is unsigned.
  ASSERT_GE(records.size(), 4u);
  const auto& last = records.back().fields;
  EXPECT_EQ(last, (nlohmann::json{{"op", "ImageTracker.Start"}, {"result", true}}));
  // The last four records are Stop true, Stop false, Start true, Start true, so the third from the
  // end is the refused Stop.
  EXPECT_EQ(records[records.size() - 3].fields,
            (nlohmann::json{{"op", "ImageTracker.Stop"}, {"result", false}}));
}

TEST(StateManager, ActiveTrackablesAreTheFoundOnesInCreationOrder) {
  TracedPlayer run;
  arkittest::MakeKit();
  TrackableBehaviour* a = arkittest::MakeTarget("a");
  TrackableBehaviour* b = arkittest::MakeTarget("b");
  TrackableBehaviour* c = arkittest::MakeTarget("c");
  TrackableBehaviour* d = arkittest::MakeTarget("d");
  TrackableBehaviour* hidden = arkittest::MakeTarget("hidden");
  ScriptedTracking& tracking = ScriptedTracking::Instance();
  // Scripted from d back to a, so a result in the order a, b, d can come only from the order of
  // creation.
  tracking.SetStatus("d", TrackableStatus::Detected);
  tracking.SetStatus("c", TrackableStatus::Undefined);
  tracking.SetStatus("b", TrackableStatus::ExtendedTracked);
  tracking.SetStatus("a", TrackableStatus::Tracked);
  tracking.SetStatus("hidden", TrackableStatus::Tracked);
  run.Step();
  // Switched off after the step that found it, so it is left out for being inactive and not for
  // lack of a status.
  hidden->gameObject()->SetActive(false);
  auto& states = TrackerManager::Instance().GetStateManager();
  // Detected, Tracked and ExtendedTracked count as found; c is Undefined and is left out.
  EXPECT_EQ(states.GetActiveTrackableBehaviours(), (std::vector<TrackableBehaviour*>{a, b, d}));
  (void)c;
  tracking.SetStatus("a", TrackableStatus::NotFound);
  run.Step();
  EXPECT_EQ(states.GetActiveTrackableBehaviours(), (std::vector<TrackableBehaviour*>{b, d}));
}

namespace {

// A source that reports one fixed status for every target.
class FixedSource : public arkit::TrackingSource {
 public:
  int updates = 0;
  void BeginUpdate() override { ++updates; }
  std::optional<TrackableStatus> StatusOf(const TrackableBehaviour&) const override {
    // Answers for names that were never scripted, so the status can't have come from
    // ScriptedTracking.
    return TrackableStatus::Detected;
  }
};

}  // namespace

TEST(TrackerManager, TheTrackingUpdateReadsTheInstalledSource) {
  TracedPlayer run;
  FixedSource source;
  arkittest::MakeKit();
  TrackableBehaviour* t = arkittest::MakeTarget("any");
  TrackerManager::Instance().SetTrackingSource(&source);
  run.Step();
  // The source is told once per step that an update begins, not once per target.
  EXPECT_EQ(source.updates, 1);
  EXPECT_EQ(t->CurrentStatus(), TrackableStatus::Detected);
  // Null brings the scripted source back. It is done before the end of the test because source is
  // destroyed before run, and the manager would otherwise hold the address of a dead object.
  TrackerManager::Instance().SetTrackingSource(nullptr);
  EXPECT_EQ(&TrackerManager::Instance().trackingSource(), &ScriptedTracking::Instance());
}

TEST(TrackerManager, TheKitsStateBelongsToItsRun) {
  TracedPlayer outer;
  arkittest::MakeKit();
  outer.Step();
  // No target has this name, so the status stays pending and gives the outer run something to
  // count later.
  ScriptedTracking::Instance().SetStatus("stones", TrackableStatus::Tracked);
  ASSERT_TRUE(arkit::CameraDevice::Instance().IsStarted());
  {
    // A run inside another starts with the kit's defaults.
    TracedPlayer inner;
    EXPECT_FALSE(arkit::CameraDevice::Instance().IsInitialized());
    EXPECT_EQ(ScriptedTracking::Instance().pendingCount(), 0u);
    EXPECT_EQ(TrackerManager::Instance().GetImageTracker(), nullptr);
    // Changes the inner run's camera on purpose: if the two runs shared state, the outer camera
    // would no longer face back.
    arkit::CameraDevice::Instance().Init(arkit::CameraDirection::Front);
  }
  // ... and leaves the outer run's state as it was.
  EXPECT_TRUE(arkit::CameraDevice::Instance().IsStarted());
  EXPECT_EQ(arkit::CameraDevice::Instance().ActiveDirection(), arkit::CameraDirection::Back);
  EXPECT_EQ(ScriptedTracking::Instance().pendingCount(), 1u);
  EXPECT_NE(TrackerManager::Instance().GetImageTracker(), nullptr);
}
