/*
 * Keeps a list of the attached kits, and that list alone decides whether callers can reach the
 * image tracker. The tracker itself is a member of the manager, so it keeps its state while no kit
 * is attached.
 */
#include "platform/arkit/tracker_manager.h"

#include <algorithm>

#include "platform/arkit/ar_main_behaviour.h"
#include "platform/arkit/scripted_tracking.h"
#include "platform/engine/core/world.h"

namespace arkit {

TrackerManager& TrackerManager::Instance() {
  return engine::World::Current().module<TrackerManager>();
}

ImageTracker* TrackerManager::GetImageTracker() {
  // Emptied references go first, so a kit destroyed without DetachKit cannot keep the tracker
  // reachable.
  std::erase_if(kits_, [](const engine::Ref<engine::Object>& k) { return !k; });
  return kits_.empty() ? nullptr : &imageTracker_;
}

TrackingSource& TrackerManager::trackingSource() {
  return source_ ? *source_ : ScriptedTracking::Instance();
}

void TrackerManager::AttachKit(ARMainBehaviour* kit) {
  if (std::find(kits_.begin(), kits_.end(), engine::Ref<engine::Object>(kit)) == kits_.end())
    kits_.emplace_back(kit);
}

void TrackerManager::DetachKit(ARMainBehaviour* kit) {
  std::erase_if(kits_, [kit](const engine::Ref<engine::Object>& k) {
    return !k || k.raw() == static_cast<engine::Object*>(kit);
  });
}

}  // namespace arkit
