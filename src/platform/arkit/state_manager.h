#pragma once
// The state manager: which trackables are found now.

#include <vector>

namespace arkit {

class TrackableBehaviour;

class StateManager {
 public:
  // The scene's trackables (on active objects) whose status counts as found,
  // in creation order. Valid for the current call only.
  std::vector<TrackableBehaviour*> GetActiveTrackableBehaviours() const;
};

}  // namespace arkit
