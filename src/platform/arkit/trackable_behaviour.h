#pragma once
// A trackable of the scene (an image target): its name, its current status and
// the handlers told about status changes. The kit's tracking update sets the
// status (ApplyStatus) before the frame's Update pass.

#include <memory>
#include <string>
#include <vector>

#include "platform/arkit/trackable_event_handler.h"
#include "platform/arkit/trackable_status.h"
#include "platform/engine/core/mono_behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace arkit {

class TrackableBehaviour : public engine::MonoBehaviour {
 public:
  // A trackable joins the run's TrackableSet when made and leaves it when destroyed.
  TrackableBehaviour();
  ~TrackableBehaviour() override;
  TrackableBehaviour(const TrackableBehaviour&) = delete;
  TrackableBehaviour& operator=(const TrackableBehaviour&) = delete;

  // Scene field: the name that tracking reports use; empty means the object's name.
  std::string trackableName;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  std::string TrackableName() const;
  TrackableStatus CurrentStatus() const { return status_; }

  // Calls the handler at once with previous status NotFound (0) and the
  // current status, then on every change. A handler already registered is not
  // added again (and not called again). When the handler is an engine
  // component, it is skipped and dropped once that component is destroyed.
  void RegisterTrackableEventHandler(ITrackableEventHandler* handler);
  // Removing a handler that is not registered changes nothing.
  void UnregisterTrackableEventHandler(ITrackableEventHandler* handler);
  size_t handlerCount() const { return handlers_.size(); }

  // Kit internal: sets the status; on a change, writes a "trackable" trace
  // record and tells the handlers (in registration order, over a snapshot).
  void ApplyStatus(TrackableStatus status);

  std::string typeName() const override { return "TrackableBehaviour"; }

 private:
  struct HandlerEntry {
    ITrackableEventHandler* handler = nullptr;
    engine::Ref<engine::Component> owner;  // set when the handler is a component
    bool owned = false;
    bool Dead() const { return owned && !owner; }
  };
  TrackableStatus status_ = TrackableStatus::NotFound;
  std::vector<HandlerEntry> handlers_;
  std::weak_ptr<std::vector<TrackableBehaviour*>> set_;  // the TrackableSet it joined
};

}  // namespace arkit
