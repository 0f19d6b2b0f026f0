/*
 * Lets tests observe a Player through its trace and build the kit objects they need. A
 * TracedPlayer's sink gathers the records, which are then filtered by kind into copies that stay
 * valid after Clear. HandlerProbe covers the other side, writing status changes and updates to a
 * shared Journal so that a test can check their order.
 */
#include "arkit/kit_support.h"

namespace arkittest {

std::vector<engine::TraceRecord> TracedPlayer::Of(const std::string& kind) const {
  std::vector<engine::TraceRecord> out;
  for (const auto& r : records_)
    if (r.kind == kind) out.push_back(r);
  return out;
}

std::vector<std::string> TracedPlayer::CameraOps() const {
  std::vector<std::string> ops;
  // A record without "op" gives an empty string and is not skipped, so index i here is the same
  // call as Of("camera")[i].
  for (const auto& r : Of("camera")) ops.push_back(r.fields.value("op", ""));
  return ops;
}

arkit::ARMainBehaviour* MakeKit(const std::string& name) {
  return engine::GameObject::Create(name)->AddComponent<arkit::ARMainBehaviour>();
}

arkit::ImageTargetBehaviour* MakeTarget(const std::string& name, bool refuseExtended) {
  auto* target = engine::GameObject::Create(name)->AddComponent<arkit::ImageTargetBehaviour>();
  target->refuseExtendedTracking = refuseExtended;
  return target;
}

void HandlerProbe::OnTrackableStatusChanged(arkit::TrackableStatus previousStatus,
                                            arkit::TrackableStatus newStatus) {
  if (journal) {
    journal->Add(label + " " + arkit::TrackableStatusName(previousStatus) + "->" +
                 arkit::TrackableStatusName(newStatus));
  }
}

void HandlerProbe::Update() {
  // Writes nothing until the test has set both the journal and a trackable to watch; status
  // changes need only the journal.
  if (journal && watched) {
    journal->Add(label + ".Update " + arkit::TrackableStatusName(watched->CurrentStatus()));
  }
}

}  // namespace arkittest
