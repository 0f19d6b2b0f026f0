/*
 * Runs the AR side of a scene through its engine messages: Awake attaches the kit to the tracker
 * manager and hooks a per-frame update, Start brings up camera and tracker, a pause suspends them,
 * and OnDestroy takes them down. The stages are tied together by flags: started_, initError_ and
 * paused_ gate the tracking update, while hooked_ pairs the frame hook with its removal. In each
 * update, results flow from the tracking source through ApplyStatus of each live target and then
 * to the trackables-updated callbacks.
 */
#include "platform/arkit/ar_main_behaviour.h"

#include "platform/arkit/camera_device.h"
#include "platform/arkit/image_tracker.h"
#include "platform/arkit/trackable_behaviour.h"
#include "platform/arkit/trackable_set.h"
#include "platform/arkit/tracker_manager.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/scene/scene_types.h"

namespace arkit {

namespace {

void RecordAr(const char* event, nlohmann::json fields = nlohmann::json::object()) {
  if (!engine::Trace::enabled()) return;
  fields["event"] = event;
  engine::Trace::Emit("ar", std::move(fields));
}

}  // namespace

void ARMainBehaviour::RegisterInitErrorCallback(engine::Delegate<int> callback,
                                                engine::Ref<engine::Object> owner) {
  // Copied into the list rather than moved, because the next line may still call it.
  initErrorCallbacks_.Add(callback, owner);
  if (initError_ != 0) callback(initError_);
}

void ARMainBehaviour::UnregisterInitErrorCallback(const engine::Delegate<int>& callback) {
  initErrorCallbacks_.Remove(callback);
}

void ARMainBehaviour::RegisterARStartedCallback(engine::Delegate<> callback,
                                                engine::Ref<engine::Object> owner) {
  startedCallbacks_.Add(callback, owner);
  if (started_) callback();
}

void ARMainBehaviour::UnregisterARStartedCallback(const engine::Delegate<>& callback) {
  startedCallbacks_.Remove(callback);
}

void ARMainBehaviour::RegisterOnPauseCallback(engine::Delegate<bool> callback,
                                              engine::Ref<engine::Object> owner) {
  pauseCallbacks_.Add(std::move(callback), owner);
}

void ARMainBehaviour::UnregisterOnPauseCallback(const engine::Delegate<bool>& callback) {
  pauseCallbacks_.Remove(callback);
}

void ARMainBehaviour::RegisterTrackablesUpdatedCallback(engine::Delegate<> callback,
                                                        engine::Ref<engine::Object> owner) {
  trackablesUpdatedCallbacks_.Add(std::move(callback), owner);
}

void ARMainBehaviour::UnregisterTrackablesUpdatedCallback(const engine::Delegate<>& callback) {
  trackablesUpdatedCallbacks_.Remove(callback);
}

void ARMainBehaviour::ReportInitError(int code) {
  RecordAr("init-error", {{"code", code}});
  // Stored before the raise, so a handler that asks initError() or registers another callback
  // already sees the code. Reports of 3 and then 0 raise both but leave 3 stored.
  if (code != 0) initError_ = code;
  initErrorCallbacks_.Raise(code);
}

void ARMainBehaviour::Awake() {
  TrackerManager::Instance().AttachKit(this);
  // hooked_ keeps a second Awake from adding a second hook, which would run the tracking update
  // twice a frame.
  if (engine::Player* player = engine::Player::CurrentOrNull(); player && !hooked_) {
    engine::Ref<ARMainBehaviour> self(this);
    player->AddFrameHook(engine::FramePhase::BeforeUpdate, this, [self] {
      if (ARMainBehaviour* kit = self.lock()) kit->TrackingUpdate();
    });
    hooked_ = true;
  }
}

void ARMainBehaviour::Start() {
  if (initError_ != 0) return;
  CameraDevice& camera = CameraDevice::Instance();
  camera.Init(CameraDirection::Back);
  camera.Start();
  if (ImageTracker* tracker = TrackerManager::Instance().GetImageTracker()) tracker->Start();
  // Set before the raise: a callback that a handler registers during it is then called at once by
  // the registration.
  started_ = true;
  RecordAr("started");
  startedCallbacks_.Raise();
}

void ARMainBehaviour::OnApplicationPause(bool paused) {
  // A repeated pause must not get past here: it would find camera and tracker already stopped,
  // clear both flags below, and the resume would then start nothing.
  if (paused == paused_) return;
  paused_ = paused;
  CameraDevice& camera = CameraDevice::Instance();
  ImageTracker* tracker = TrackerManager::Instance().GetImageTracker();
  if (paused) {
    RecordAr("pause");
    pauseCallbacks_.Raise(true);
    // Only what is running now is stopped, and only that is started on resume.
    cameraStoppedByPause_ = started_ && camera.IsStarted();
    trackerStoppedByPause_ = started_ && tracker && tracker->IsActive();
    if (trackerStoppedByPause_) tracker->Stop();
    if (cameraStoppedByPause_) camera.Stop();
  } else {
    if (cameraStoppedByPause_) camera.Start();
    // The tracker was looked up anew for this call, so it can be null even though the flag was set
    // at the pause.
    if (trackerStoppedByPause_ && tracker) tracker->Start();
    cameraStoppedByPause_ = false;
    trackerStoppedByPause_ = false;
    RecordAr("resume");
    pauseCallbacks_.Raise(false);
  }
}

void ARMainBehaviour::OnDestroy() {
  if (engine::Player* player = engine::Player::CurrentOrNull(); player && hooked_)
    player->RemoveFrameHooks(this);
  hooked_ = false;
  // A kit that never started leaves the camera and tracker as they are. The state checks below
  // also avoid camera calls that would only return false and leave a failed record in the trace.
  if (started_) {
    TrackerManager& trackers = TrackerManager::Instance();
    if (ImageTracker* tracker = trackers.GetImageTracker(); tracker && tracker->IsActive())
      tracker->Stop();
    CameraDevice& camera = CameraDevice::Instance();
    if (camera.IsStarted()) camera.Stop();
    if (camera.IsInitialized()) camera.Deinit();
  }
  // Outside the block above because Awake attaches the kit whether or not it starts later.
  TrackerManager::Instance().DetachKit(this);
}

void ARMainBehaviour::TrackingUpdate() {
  if (!started_ || initError_ != 0 || paused_ || !isActiveAndEnabled()) return;
  TrackerManager& trackers = TrackerManager::Instance();
  ImageTracker* tracker = trackers.GetImageTracker();
  if (!tracker || !tracker->IsActive()) return;
  TrackingSource& source = trackers.trackingSource();
  source.BeginUpdate();
  // A snapshot of the kit's trackables: a handler may create or destroy some.
  if (TrackableSet* set = TrackableSet::Current()) {
    targetsSnapshot_ = set->ActiveInOrder();
  } else {
    // The vector is reused between updates, so without a set it must be emptied or the last
    // frame's targets would be visited again.
    targetsSnapshot_.clear();
  }
  for (const engine::Ref<TrackableBehaviour>& ref : targetsSnapshot_) {
    // A handler of an earlier target may have destroyed or disabled this one.
    TrackableBehaviour* target = ref.lock();
    if (!target || !target->isActiveAndEnabled()) continue;
    // A target without a status from the source is not touched in this update.
    if (std::optional<TrackableStatus> status = source.StatusOf(*target))
      target->ApplyStatus(*status);
  }
  // Counted before the raise, so handlers reading trackingUpdates() find this update included.
  // Both steps happen even when there were no targets.
  ++trackingUpdates_;
  trackablesUpdatedCallbacks_.Raise();
}

void ARMainBehaviour::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<ARMainBehaviour>("ARMainBehaviour");
}

}  // namespace arkit
