#pragma once
// Where target statuses come from. The kit's tracking update asks the source
// once per frame for every trackable of the scene; a target's pose is the
// scene's own, so a source reports statuses only.

#include <optional>

#include "platform/arkit/trackable_status.h"

namespace arkit {

class TrackableBehaviour;

class TrackingSource {
 public:
  virtual ~TrackingSource() = default;
  // Called at the start of each tracking update, before any StatusOf.
  virtual void BeginUpdate() {}
  // The status seen for the target in this update; nullopt: no report, the
  // target keeps its status.
  virtual std::optional<TrackableStatus> StatusOf(const TrackableBehaviour& target) const = 0;
};

}  // namespace arkit
