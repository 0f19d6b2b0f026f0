#pragma once
// The tracking source that a scenario drives: a target's status is set by
// name and applied at the next tracking update, so the change reaches the
// handlers before the Update pass of that frame. The last status set for a
// name before an update wins; a set status holds until the next one, also for
// targets created later with that name (the picture is still in view).
//
// The tracking is a module of the current run's world (each run starts empty).

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/arkit/tracking_source.h"

namespace engine {
class World;
}

namespace arkit {

class ScriptedTracking final : public TrackingSource {
 public:
  // The current run's tracking.
  static ScriptedTracking& Instance();

  void SetStatus(std::string targetName, TrackableStatus status);
  // True when a trackable of the loaded scene, active or not, has this name
  // (for checking a scenario before it runs).
  bool HasTarget(const std::string& targetName) const;
  // Statuses set and not yet applied by a tracking update.
  size_t pendingCount() const { return pending_.size(); }

  void BeginUpdate() override;
  std::optional<TrackableStatus> StatusOf(const TrackableBehaviour& target) const override;

 private:
  friend class engine::World;
  ScriptedTracking() = default;

  std::vector<std::pair<std::string, TrackableStatus>> pending_;
  std::map<std::string, TrackableStatus> current_;
};

}  // namespace arkit
