#include "platform/arkit/image_target.h"

#include "platform/arkit/image_target_behaviour.h"
#include "platform/engine/core/trace.h"

namespace arkit {

namespace {

bool Record(const char* op, const ImageTargetBehaviour& target, bool result) {
  if (engine::Trace::enabled()) {
    engine::Trace::Emit("camera",
                        {{"op", op}, {"target", target.TrackableName()}, {"result", result}});
  }
  return result;
}

}  // namespace

bool ImageTarget::StartExtendedTracking() {
  const bool ok = !owner_.refuseExtendedTracking;
  // A refusal leaves the flag alone, so a setting that was already on stays on.
  if (ok) extendedTracking_ = true;
  return Record("ImageTarget.StartExtendedTracking", owner_, ok);
}

bool ImageTarget::StopExtendedTracking() {
  extendedTracking_ = false;
  return Record("ImageTarget.StopExtendedTracking", owner_, true);
}

}  // namespace arkit
