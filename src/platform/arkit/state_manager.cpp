#include "platform/arkit/state_manager.h"

#include "platform/arkit/trackable_behaviour.h"
#include "platform/engine/core/game_object.h"

namespace arkit {

std::vector<TrackableBehaviour*> StateManager::GetActiveTrackableBehaviours() const {
  std::vector<TrackableBehaviour*> found;
  for (TrackableBehaviour* t : engine::Object::FindObjectsOfType<TrackableBehaviour>())
    if (IsFound(t->CurrentStatus())) found.push_back(t);
  return found;
}

}  // namespace arkit
