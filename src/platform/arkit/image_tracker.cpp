#include "platform/arkit/image_tracker.h"

#include "platform/engine/core/trace.h"

namespace arkit {

namespace {

bool Record(const char* op, bool result) {
  if (engine::Trace::enabled()) engine::Trace::Emit("camera", {{"op", op}, {"result", result}});
  return result;
}

}  // namespace

bool ImageTracker::Start() {
  active_ = true;
  return Record("ImageTracker.Start", true);
}

bool ImageTracker::Stop() {
  // Read before the flag is cleared, because the result tells whether the tracker had been
  // running.
  const bool wasActive = active_;
  active_ = false;
  return Record("ImageTracker.Stop", wasActive);
}

}  // namespace arkit
