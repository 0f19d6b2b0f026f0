// The main AR behaviour: kit start, callback timing, pause, tracking update.

#include <gtest/gtest.h>

#include "arkit/kit_support.h"
#include "platform/arkit/camera_device.h"
#include "platform/arkit/scripted_tracking.h"
#include "platform/arkit/tracker_manager.h"
#include "platform/engine/core/time.h"

using arkit::ARMainBehaviour;
using arkit::CameraDevice;
using arkit::ScriptedTracking;
using arkit::TrackableStatus;
using arkit::TrackerManager;
using arkittest::Journal;
using arkittest::TracedPlayer;

namespace {

// Receives every kit callback; the pause callback also notes whether camera
// and tracker run at the moment of the call.
class CallbackProbe : public engine::MonoBehaviour {
 public:
  // MakeProbe sets this before handing the probe out. Every callback dereferences it unchecked, so
  // the Journal has to outlive the last call.
  Journal* journal = nullptr;
  void OnInitError(int code) { journal->Add("error " + std::to_string(code)); }
  void OnStarted() { journal->Add("started"); }
  void OnPause(bool paused) {
    // The device state goes into the line itself, so the order of callback and camera or tracker
    // change can be read from the journal afterwards.
    journal->Add(std::string("pause ") + (paused ? "true" : "false") + " camera " +
                 (CameraDevice::Instance().IsStarted() ? "on" : "off") + " tracker " +
                 (ImageTrackerState() ? "on" : "off"));
  }
  void OnUpdated() { journal->Add("updated " + std::to_string(engine::Time::frameCount())); }

 private:
  // The manager returns null while no image tracker exists, for instance after the kit is
  // destroyed; that counts as off here.
  static bool ImageTrackerState() {
    auto* t = TrackerManager::Instance().GetImageTracker();
    return t && t->IsActive();
  }
};

// Each call creates its own game object, so two probes are separate callback owners even when they
// share one journal.
CallbackProbe* MakeProbe(Journal& j) {
  auto* p = engine::GameObject::Create("probe")->AddComponent<CallbackProbe>();
  p->journal = &j;
  return p;
}

}  // namespace

TEST(ARMainBehaviour, StartInitialisesBackCameraStartsItAndTheTrackerThenReportsStarted) {
  TracedPlayer run;
  ARMainBehaviour* kit = arkittest::MakeKit();
  // Creating the kit does not start it; that happens in the first Step.
  EXPECT_FALSE(kit->started());
  run.Step();
  EXPECT_TRUE(kit->started());
  EXPECT_EQ(CameraDevice::Instance().ActiveDirection(), arkit::CameraDirection::Back);
  EXPECT_TRUE(CameraDevice::Instance().IsStarted());
  ASSERT_NE(TrackerManager::Instance().GetImageTracker(), nullptr);
  EXPECT_TRUE(TrackerManager::Instance().GetImageTracker()->IsActive());
  // The whole list is compared, so both the order (init, camera start, tracker start) and the
  // absence of any further operation are checked.
  EXPECT_EQ(run.CameraOps(), (std::vector<std::string>{"CameraDevice.Init", "CameraDevice.Start",
                                                       "ImageTracker.Start"}));
  auto ar = run.Of("ar");
  ASSERT_EQ(ar.size(), 1u);
  EXPECT_EQ(ar[0].fields["event"], "started");
}

TEST(ARMainBehaviour, StartedCallbackRunsAtStartOrAtOnceWhenRegisteredLater) {
  TracedPlayer run;
  Journal j;
  ARMainBehaviour* kit = arkittest::MakeKit();
  CallbackProbe* early = MakeProbe(j);
  kit->RegisterARStartedCallback(early, &CallbackProbe::OnStarted);
  // Registering before the start only stores the callback.
  EXPECT_TRUE(j.lines.empty());
  run.Step();
  EXPECT_EQ(j.lines, (std::vector<std::string>{"started"}));
  CallbackProbe* late = MakeProbe(j);
  // No Step lies between this registration and the check below, so the call must happen inside the
  // registration. This line also covers the overload that takes a ready-made Delegate instead of
  // an owner and a member pointer.
  kit->RegisterARStartedCallback(engine::Delegate<>(late, &CallbackProbe::OnStarted));
  EXPECT_EQ(j.lines, (std::vector<std::string>{"started", "started"}));
  // A further frame must call neither the early nor the late probe again, so the count stays at 2.
  run.Step();
  EXPECT_EQ(j.lines.size(), 2u) << "the kit starts once";
}

TEST(ARMainBehaviour, InitErrorReachesRegisteredCallbacksAndLaterOnesAtOnce) {
  TracedPlayer run;
  Journal j;
  ARMainBehaviour* kit = arkittest::MakeKit();
  CallbackProbe* before = MakeProbe(j);
  kit->RegisterInitErrorCallback(before, &CallbackProbe::OnInitError);
  // Delivery is synchronous: the line is in the journal before any frame has run.
  kit->ReportInitError(-3);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"error -3"}));
  CallbackProbe* after = MakeProbe(j);
  kit->RegisterInitErrorCallback(after, &CallbackProbe::OnInitError);
  // The stored -3 is replayed to the new callback only. Had the first probe been called again as
  // well, there would be three lines.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"error -3", "error -3"}));
  EXPECT_EQ(kit->initError(), -3);
  auto ar = run.Of("ar");
  // Two callbacks were called but only one record exists: the trace is written per report, not per
  // delivery.
  ASSERT_EQ(ar.size(), 1u);
  EXPECT_EQ(ar[0].fields["event"], "init-error");
  EXPECT_EQ(ar[0].fields["code"], -3);
}

TEST(ARMainBehaviour, CodeZeroIsPassedOnButNotStored) {
  TracedPlayer run;
  Journal j;
  ARMainBehaviour* kit = arkittest::MakeKit();
  kit->RegisterInitErrorCallback(MakeProbe(j), &CallbackProbe::OnInitError);
  // Zero still reaches the callbacks registered so far, but as a stored value it stands for "no
  // error". Nothing is therefore replayed to the second probe, and the kit is not held back from
  // starting, unlike with code 2 in the next test.
  kit->ReportInitError(0);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"error 0"}));
  kit->RegisterInitErrorCallback(MakeProbe(j), &CallbackProbe::OnInitError);
  EXPECT_EQ(j.lines.size(), 1u) << "no error is stored, so a later registration is not called";
  run.Step();
  EXPECT_TRUE(kit->started());
}

TEST(ARMainBehaviour, PendingInitErrorKeepsTheKitFromStarting) {
  TracedPlayer run;
  Journal j;
  ARMainBehaviour* kit = arkittest::MakeKit();
  kit->RegisterARStartedCallback(MakeProbe(j), &CallbackProbe::OnStarted);
  kit->RegisterTrackablesUpdatedCallback(MakeProbe(j), &CallbackProbe::OnUpdated);
  kit->ReportInitError(2);
  run.Step();
  // The second frame shows that the start is withheld and not merely delayed by one frame.
  run.Step();
  EXPECT_FALSE(kit->started());
  EXPECT_TRUE(j.lines.empty());
  // The error is checked before the camera is touched, so not even an Init appears among the
  // operations.
  EXPECT_FALSE(CameraDevice::Instance().IsInitialized());
  EXPECT_TRUE(run.CameraOps().empty());
}

TEST(ARMainBehaviour, InitErrorAfterStartStopsTrackingUpdates) {
  TracedPlayer run;
  ARMainBehaviour* kit = arkittest::MakeKit();
  run.Step();
  // The start and the first tracking update fall in the same frame, hence 1 after a single Step.
  EXPECT_EQ(kit->trackingUpdates(), 1);
  kit->ReportInitError(5);
  // The count stays at 1 although the kit has already started: a stored error blocks the updates
  // too, not just the start.
  run.Step();
  EXPECT_EQ(kit->trackingUpdates(), 1);
}

TEST(ARMainBehaviour, PauseCallbackTrueBeforeStoppingFalseAfterResuming) {
  TracedPlayer run;
  Journal j;
  ARMainBehaviour* kit = arkittest::MakeKit();
  kit->RegisterOnPauseCallback(MakeProbe(j), &CallbackProbe::OnPause);
  run.Step();
  // Pausing takes effect inside SetPaused; no Step is needed before the state is checked.
  run.player().SetPaused(true);
  EXPECT_FALSE(CameraDevice::Instance().IsStarted());
  EXPECT_FALSE(TrackerManager::Instance().GetImageTracker()->IsActive());
  run.player().SetPaused(false);
  // Both lines say "on" although camera and tracker were off in between. The pause callback runs
  // before they are stopped and the resume callback after they are started again, so a callback
  // may use both devices in either case.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"pause true camera on tracker on",
                                               "pause false camera on tracker on"}));
  std::vector<std::string> events;
  for (const auto& r : run.Of("ar")) events.push_back(r.fields["event"]);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "pause", "resume"}));
}

TEST(ARMainBehaviour, ResumeStartsOnlyWhatThePauseStopped) {
  TracedPlayer run;
  arkittest::MakeKit();
  run.Step();
  // The camera is stopped by hand before the pause, so the pause finds only the tracker running.
  CameraDevice::Instance().Stop();
  // Drops the records of the start and of the manual stop, leaving only what pause and resume do
  // in the list checked below.
  run.Clear();
  run.player().SetPaused(true);
  run.player().SetPaused(false);
  EXPECT_FALSE(CameraDevice::Instance().IsStarted());
  // No camera operation appears at all: the pause does not stop an already stopped camera, and the
  // resume does not start it against the caller's wish.
  EXPECT_EQ(run.CameraOps(), (std::vector<std::string>{"ImageTracker.Stop", "ImageTracker.Start"}));
}

TEST(ARMainBehaviour, TrackablesUpdatedFollowsEachTrackingUpdate) {
  TracedPlayer run;
  Journal j;
  ARMainBehaviour* kit = arkittest::MakeKit();
  arkit::ImageTargetBehaviour* target = arkittest::MakeTarget("stones");
  CallbackProbe* probe = MakeProbe(j);
  kit->RegisterTrackablesUpdatedCallback(probe, &CallbackProbe::OnUpdated);
  // The callback sees the results of the update it follows.
  TrackableStatus seen = TrackableStatus::NotFound;
  // The owner given here is the address of a local and not a behaviour, so a delegate can also
  // wrap a plain lambda.
  kit->RegisterTrackablesUpdatedCallback(
      engine::Delegate<>(&seen, [&seen, target] { seen = target->CurrentStatus(); }));
  // The scripted status waits until the next tracking update applies it.
  ScriptedTracking::Instance().SetStatus("stones", TrackableStatus::Tracked);
  run.Step();
  run.Step();
  // Frames count from 0, and the first one already includes an update, so two Steps give "updated
  // 0" and "updated 1".
  EXPECT_EQ(j.lines, (std::vector<std::string>{"updated 0", "updated 1"}));
  EXPECT_EQ(seen, TrackableStatus::Tracked);
}

TEST(ARMainBehaviour, NoTrackingUpdateWhileDisabledPausedOrTrackerStopped) {
  TracedPlayer run;
  Journal j;
  ARMainBehaviour* kit = arkittest::MakeKit();
  arkit::ImageTargetBehaviour* target = arkittest::MakeTarget("stones");
  kit->RegisterTrackablesUpdatedCallback(MakeProbe(j), &CallbackProbe::OnUpdated);
  run.Step();  // frame 0: started and updated
  // The status set on the next line must stay pending while the kit is disabled, neither applied
  // nor lost.
  kit->set_enabled(false);
  ScriptedTracking::Instance().SetStatus("stones", TrackableStatus::Tracked);
  run.Step();  // 1
  EXPECT_EQ(target->CurrentStatus(), TrackableStatus::NotFound) << "disabled: no update";
  kit->set_enabled(true);
  run.player().SetPaused(true);
  run.Step();  // 2
  run.player().SetPaused(false);
  // The stop has to follow the resume, because resuming restarts a tracker that the pause stopped
  // and would undo it.
  TrackerManager::Instance().GetImageTracker()->Stop();
  run.Step();  // 3
  EXPECT_EQ(target->CurrentStatus(), TrackableStatus::NotFound) << "the status waits";
  TrackerManager::Instance().GetImageTracker()->Start();
  run.Step();  // 4
  // Five Steps ran as frames 0 to 4, and the paused frame 2 was counted as well. Updates ran only
  // in 0 and 4; the status scripted before frame 1 survived three frames without an update and was
  // applied in frame 4.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"updated 0", "updated 4"}));
  EXPECT_EQ(target->CurrentStatus(), TrackableStatus::Tracked);
}

TEST(ARMainBehaviour, StatusChangesReachHandlersBeforeUpdateOfTheSameFrame) {
  TracedPlayer run;
  Journal j;
  arkittest::MakeKit();
  arkit::ImageTargetBehaviour* target = arkittest::MakeTarget("stones");
  auto* probe = engine::GameObject::Create("probe")->AddComponent<arkittest::HandlerProbe>();
  probe->journal = &j;
  probe->watched = target;
  // The handler is not registered yet, so this frame journals only the probe's own Update.
  run.Step();
  target->RegisterTrackableEventHandler(probe);
  ScriptedTracking::Instance().SetStatus("stones", TrackableStatus::Detected);
  run.Step();
  // The first line is frame 0. The second comes from registering, which tells the handler the
  // current status as NotFound->NotFound. The last two are frame 1, where the change is delivered
  // before the probe's Update, so Update already reads Detected.
  EXPECT_EQ(j.lines,
            (std::vector<std::string>{"probe.Update NotFound", "probe NotFound->NotFound",
                                      "probe NotFound->Detected", "probe.Update Detected"}));
  auto trackable = run.Of("trackable");
  // The handler was called twice, but only the real change is traced; the call caused by
  // registering leaves no record.
  ASSERT_EQ(trackable.size(), 1u);
  EXPECT_EQ(trackable[0].frame, 1);
  EXPECT_EQ(trackable[0].fields["target"], "stones");
  EXPECT_EQ(trackable[0].fields["from"], "NotFound");
  EXPECT_EQ(trackable[0].fields["to"], "Detected");
}

TEST(ARMainBehaviour, DestroyedOwnerIsNotCalled) {
  TracedPlayer run;
  Journal j;
  ARMainBehaviour* kit = arkittest::MakeKit();
  CallbackProbe* probe = MakeProbe(j);
  kit->RegisterTrackablesUpdatedCallback(probe, &CallbackProbe::OnUpdated);
  kit->RegisterOnPauseCallback(probe, &CallbackProbe::OnPause);
  // The probe is gone at once and its pointer must not be used from here on. The kit still holds
  // two registrations for it and has to skip them.
  engine::Object::DestroyImmediate(probe->gameObject());
  run.Step();
  run.player().SetPaused(true);
  EXPECT_TRUE(j.lines.empty());
}

TEST(ARMainBehaviour, UnregisteredCallbacksAreNotCalled) {
  TracedPlayer run;
  Journal j;
  ARMainBehaviour* kit = arkittest::MakeKit();
  CallbackProbe* probe = MakeProbe(j);
  kit->RegisterTrackablesUpdatedCallback(probe, &CallbackProbe::OnUpdated);
  kit->RegisterARStartedCallback(probe, &CallbackProbe::OnStarted);
  kit->RegisterOnPauseCallback(probe, &CallbackProbe::OnPause);
  kit->RegisterInitErrorCallback(probe, &CallbackProbe::OnInitError);
  // The delegates are built anew from the same owner and method, so removal works by comparing
  // them and not by keeping the object that was registered. The template arguments follow the
  // callback's parameters: bool for pause, int for the error code.
  kit->UnregisterTrackablesUpdatedCallback(engine::Delegate<>(probe, &CallbackProbe::OnUpdated));
  kit->UnregisterARStartedCallback(engine::Delegate<>(probe, &CallbackProbe::OnStarted));
  kit->UnregisterOnPauseCallback(engine::Delegate<bool>(probe, &CallbackProbe::OnPause));
  kit->UnregisterInitErrorCallback(engine::Delegate<int>(probe, &CallbackProbe::OnInitError));
  // Removing what is not there changes nothing.
  kit->UnregisterOnPauseCallback(engine::Delegate<bool>(probe, &CallbackProbe::OnPause));
  // Step triggers the started and updated events, and the two lines below the pause and error
  // ones. The error comes last because an earlier one would keep the kit from starting and leave
  // the started callback untested.
  run.Step();
  run.player().SetPaused(true);
  kit->ReportInitError(1);
  EXPECT_TRUE(j.lines.empty());
}

TEST(ARMainBehaviour, DestroyShutsTheCameraDownForTheNextScene) {
  TracedPlayer run;
  ARMainBehaviour* kit = arkittest::MakeKit();
  run.Step();
  // Destroying the kit shuts the camera down immediately, without another frame, and the kit
  // pointer is invalid afterwards.
  engine::Object::DestroyImmediate(kit->gameObject());
  EXPECT_FALSE(CameraDevice::Instance().IsInitialized());
  // The tracker goes away with the kit, so a tracker pointer should be fetched anew and not kept
  // across scenes.
  EXPECT_EQ(TrackerManager::Instance().GetImageTracker(), nullptr);
  // A second scene's kit starts the camera again.
  ARMainBehaviour* next = arkittest::MakeKit();
  run.Step();
  EXPECT_TRUE(next->started());
  EXPECT_TRUE(CameraDevice::Instance().IsStarted());
  EXPECT_TRUE(TrackerManager::Instance().GetImageTracker()->IsActive());
}

TEST(ARMainBehaviour, ANewPlayerStartsFromTheDefaultState) {
  {
    // The inner scope ends the first player before the second is created. The camera, profile and
    // script are reached through static access and would otherwise carry over.
    TracedPlayer first;
    arkittest::MakeKit();
    first.Step();
    arkit::DeviceProfile noFront = arkit::DeviceProfile::Default();
    noFront.front.present = false;
    CameraDevice::SetProfile(noFront);
    CameraDevice::Instance().SetFocusMode(arkit::FocusMode::ContinuousAuto);
    // Set after the last Step, so it is still pending when the first player ends; otherwise the
    // pendingCount check would prove nothing.
    ScriptedTracking::Instance().SetStatus("stones", TrackableStatus::Tracked);
  }
  TracedPlayer second;
  EXPECT_FALSE(CameraDevice::Instance().IsInitialized());
  EXPECT_EQ(CameraDevice::Profile(), arkit::DeviceProfile::Default());
  EXPECT_EQ(ScriptedTracking::Instance().pendingCount(), 0u);
  EXPECT_EQ(TrackerManager::Instance().GetImageTracker(), nullptr);
}
