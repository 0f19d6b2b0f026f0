#pragma once
// The trackables of a run, kept by the kit as they are created and destroyed,
// so that the tracking update of each frame walks them instead of searching
// the scene. A per-run module of the engine's World.

#include <memory>
#include <vector>

#include "platform/engine/core/object.h"

namespace arkit {

class TrackableBehaviour;

class TrackableSet {
 public:
  // The run's set; none when no player runs.
  static TrackableSet* Current();

  // Trackables on objects active in the hierarchy (not prefabs), in creation
  // order, as the engine's find-all gives them. The vector is the set's own,
  // reused each call.
  const std::vector<engine::Ref<TrackableBehaviour>>& ActiveInOrder();

  // Held by each trackable from its construction to its destruction; shared
  // so that a trackable outliving the run's world can still let go.
  using Members = std::vector<TrackableBehaviour*>;
  std::shared_ptr<Members> members() const { return members_; }

 private:
  std::shared_ptr<Members> members_ = std::make_shared<Members>();
  std::vector<TrackableBehaviour*> sorted_;
  std::vector<engine::Ref<TrackableBehaviour>> active_;
};

}  // namespace arkit
