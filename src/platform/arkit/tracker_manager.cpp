/*
 * Keeps the tracking state of the current Player and resets it lazily: each Instance() call
 * compares session numbers and clears the old state when they differ. A reference kept across a
 * Player change skips that check.
 */
#include "platform/arkit/tracker_manager.h"

#include <algorithm>

#include "platform/arkit/ar_main_behaviour.h"
#include "platform/arkit/kit_session.h"
#include "platform/arkit/scripted_tracking.h"

namespace arkit {

TrackerManager& TrackerManager::Instance() {
  static TrackerManager manager;
  manager.Sync();
  return manager;
}

void TrackerManager::Sync() {
  const uint64_t session = detail::CurrentSession();
  if (session == session_) return;
  session_ = session;
  imageTracker_.active_ = false;
  source_ = nullptr;
  kits_.clear();
}

ImageTracker* TrackerManager::GetImageTracker() {
  // Entries whose object is gone are dropped first, so a kit that never detached does not keep the
  // tracker available.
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
