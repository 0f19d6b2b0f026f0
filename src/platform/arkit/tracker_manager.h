#pragma once
// The tracker manager: the image tracker, the state manager and the tracking
// source that the kit's update reads.
//
// The image tracker exists while the scene has a main AR behaviour (from its
// Awake to its OnDestroy); without one GetImageTracker() returns null. The
// manager is a module of the current run's world: each run starts with a
// stopped tracker and the scripted tracking source.

#include <cstdint>
#include <vector>

#include "platform/arkit/image_tracker.h"
#include "platform/arkit/state_manager.h"
#include "platform/arkit/tracking_source.h"
#include "platform/engine/core/object.h"

namespace engine {
class World;
}

namespace arkit {

class ARMainBehaviour;

class TrackerManager {
 public:
  // The current run's manager.
  static TrackerManager& Instance();

  ImageTracker* GetImageTracker();
  StateManager& GetStateManager() { return stateManager_; }

  // The source of target statuses; null restores ScriptedTracking::Instance().
  // The source must outlive its use by the current Player.
  void SetTrackingSource(TrackingSource* source) { source_ = source; }
  TrackingSource& trackingSource();

  // Kit internal: a main AR behaviour's Awake and OnDestroy.
  void AttachKit(ARMainBehaviour* kit);
  void DetachKit(ARMainBehaviour* kit);

 private:
  friend class engine::World;
  TrackerManager() = default;

  ImageTracker imageTracker_;
  StateManager stateManager_;
  TrackingSource* source_ = nullptr;
  std::vector<engine::Ref<engine::Object>> kits_;
};

}  // namespace arkit
