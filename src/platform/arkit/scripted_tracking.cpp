#include "platform/arkit/scripted_tracking.h"

#include "platform/arkit/kit_session.h"
#include "platform/arkit/trackable_behaviour.h"
#include "platform/engine/core/game_object.h"

namespace arkit {

ScriptedTracking& ScriptedTracking::Instance() {
  static ScriptedTracking tracking;
  tracking.Sync();
  return tracking;
}

void ScriptedTracking::Sync() {
  const uint64_t session = detail::CurrentSession();
  if (session == session_) return;
  session_ = session;
  pending_.clear();
  current_.clear();
}

void ScriptedTracking::SetStatus(std::string targetName, TrackableStatus status) {
  pending_.emplace_back(std::move(targetName), status);
}

bool ScriptedTracking::HasTarget(const std::string& targetName) const {
  for (engine::Component* c : engine::ObjectRegistry::Instance().componentsInOrder()) {
    auto* target = dynamic_cast<TrackableBehaviour*>(c);
    if (!target || !target->gameObject() || target->gameObject()->isPrefab()) continue;
    if (target->TrackableName() == targetName) return true;
  }
  return false;
}

void ScriptedTracking::BeginUpdate() {
  for (auto& [name, status] : pending_) current_[name] = status;
  pending_.clear();
}

std::optional<TrackableStatus> ScriptedTracking::StatusOf(const TrackableBehaviour& target) const {
  auto it = current_.find(target.TrackableName());
  if (it == current_.end()) return std::nullopt;
  return it->second;
}

}  // namespace arkit
