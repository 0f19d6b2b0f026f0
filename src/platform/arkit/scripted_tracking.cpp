#include "platform/arkit/scripted_tracking.h"

#include "platform/arkit/trackable_behaviour.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/world.h"

namespace arkit {

ScriptedTracking& ScriptedTracking::Instance() {
  return engine::World::Current().module<ScriptedTracking>();
}

void ScriptedTracking::SetStatus(std::string targetName, TrackableStatus status) {
  pending_.emplace_back(std::move(targetName), status);
}

bool ScriptedTracking::HasTarget(const std::string& targetName) const {
  for (engine::Component* c : engine::ObjectRegistry::Current().componentsInOrder()) {
    auto* target = dynamic_cast<TrackableBehaviour*>(c);
    if (!target || !target->gameObject() || target->gameObject()->isPrefab()) continue;
    if (target->TrackableName() == targetName) return true;
  }
  return false;
}

void ScriptedTracking::BeginUpdate() {
  // Entries are applied in the order they were set, so a later one for the same name overwrites
  // the earlier.
  for (auto& [name, status] : pending_) current_[name] = status;
  pending_.clear();
}

std::optional<TrackableStatus> ScriptedTracking::StatusOf(const TrackableBehaviour& target) const {
  // Lookup is by name, so targets that share a name share a status; nullopt means none was applied
  // for it.
  auto it = current_.find(target.TrackableName());
  if (it == current_.end()) return std::nullopt;
  return it->second;
}

}  // namespace arkit
