#include "platform/arkit/trackable_behaviour.h"

#include <algorithm>

#include "platform/arkit/trackable_set.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/scene/scene_types.h"

namespace arkit {

TrackableBehaviour::TrackableBehaviour() {
  if (TrackableSet* set = TrackableSet::Current()) {
    std::shared_ptr<TrackableSet::Members> members = set->members();
    members->push_back(this);
    set_ = members;
  }
}

TrackableBehaviour::~TrackableBehaviour() {
  if (std::shared_ptr<TrackableSet::Members> members = set_.lock()) std::erase(*members, this);
}

std::string TrackableBehaviour::TrackableName() const {
  return trackableName.empty() ? name() : trackableName;
}

void TrackableBehaviour::RegisterTrackableEventHandler(ITrackableEventHandler* handler) {
  if (!handler) return;
  // Dead entries go first, or a new handler at the address of a destroyed one would be taken for a
  // duplicate.
  std::erase_if(handlers_, [](const HandlerEntry& e) { return e.Dead(); });
  for (const HandlerEntry& e : handlers_)
    if (e.handler == handler) return;
  HandlerEntry entry;
  entry.handler = handler;
  // Only a component's lifetime can be followed. Any other handler must be unregistered before it
  // is destroyed.
  if (auto* component = dynamic_cast<engine::Component*>(handler)) {
    entry.owner = component;
    entry.owned = true;
  }
  handlers_.push_back(entry);
  // Called after the entry is stored, so a handler can unregister itself from within this call.
  handler->OnTrackableStatusChanged(TrackableStatus::NotFound, status_);
}

void TrackableBehaviour::UnregisterTrackableEventHandler(ITrackableEventHandler* handler) {
  auto it = std::find_if(handlers_.begin(), handlers_.end(),
                         [handler](const HandlerEntry& e) { return e.handler == handler; });
  if (it != handlers_.end()) handlers_.erase(it);
}

void TrackableBehaviour::ApplyStatus(TrackableStatus status) {
  if (status == status_) return;
  const TrackableStatus previous = status_;
  // Set before any handler runs, so CurrentStatus and handlers registered during the change
  // already see the new status.
  status_ = status;
  if (engine::Trace::enabled()) {
    engine::Trace::Emit("trackable", {{"target", TrackableName()},
                                      {"from", TrackableStatusName(previous)},
                                      {"to", TrackableStatusName(status)}});
  }
  std::erase_if(handlers_, [](const HandlerEntry& e) { return e.Dead(); });
  // Handlers may register or unregister while being called, which would invalidate iteration over
  // handlers_ itself. One added meanwhile is not in the copy, but its registration has already
  // told it the new status.
  const std::vector<HandlerEntry> snapshot = handlers_;
  for (const HandlerEntry& e : snapshot) {
    // As with engine events, a handler removed during this change is still
    // called for it, unless its component was destroyed in the meantime.
    if (e.Dead()) continue;
    e.handler->OnTrackableStatusChanged(previous, status);
  }
}

void TrackableBehaviour::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<TrackableBehaviour>("TrackableBehaviour")
      .Field("trackableName", &TrackableBehaviour::trackableName);
}

}  // namespace arkit
