#pragma once
// The contract of an object told about a trackable's status changes.

#include "platform/arkit/trackable_status.h"

namespace arkit {

class ITrackableEventHandler {
 public:
  virtual ~ITrackableEventHandler() = default;
  virtual void OnTrackableStatusChanged(TrackableStatus previousStatus,
                                        TrackableStatus newStatus) = 0;
};

}  // namespace arkit
