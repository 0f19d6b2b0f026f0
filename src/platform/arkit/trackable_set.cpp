#include "platform/arkit/trackable_set.h"

#include <algorithm>

#include "platform/arkit/trackable_behaviour.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/world.h"

namespace arkit {

TrackableSet* TrackableSet::Current() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? &world->module<TrackableSet>() : nullptr;
}

const std::vector<engine::Ref<TrackableBehaviour>>& TrackableSet::ActiveInOrder() {
  sorted_.clear();
  for (TrackableBehaviour* t : *members_) {
    // Not yet adopted by the engine (still being made): not part of the scene yet.
    if (!engine::Object::IsAlive(t->handle())) continue;
    engine::GameObject* go = t->gameObject();
    if (!go || go->isPrefab() || !go->activeInHierarchy()) continue;
    sorted_.push_back(t);
  }
  // Construction order is creation order except where a clone makes its
  // components before the engine numbers them; the serial decides. (Serials
  // are unique, and std::sort needs no buffer, unlike a stable sort.)
  std::sort(sorted_.begin(), sorted_.end(),
            [](const TrackableBehaviour* a, const TrackableBehaviour* b) {
              return a->instanceId() < b->instanceId();
            });
  active_.clear();
  for (TrackableBehaviour* t : sorted_) active_.emplace_back(t);
  return active_;
}

}  // namespace arkit
