#pragma once
// Hands a video surface's video over to the plug-in's full-screen player:
// lets the screen rotate freely, waits for the end of the frame and 0.3
// seconds more, then asks the surface's player to play full screen from the
// start. The caller prepares the hand-over (pause, rewind, loading icon) and
// runs the routine as a coroutine on a behaviour of its own, so it stops
// early with that behaviour. Coming back from full screen is the surface's
// business.

#include <cstdint>

#include "platform/engine/core/coroutine.h"
#include "platform/engine/core/object.h"

namespace viewer {

class TargetVideoSurface;

class FullscreenPlayRoutine final : public engine::IEnumerator {
 public:
  // Engine seconds between the end of the first frame and the play request.
  static constexpr float kSettleSeconds = 0.3f;

  explicit FullscreenPlayRoutine(TargetVideoSurface* surface);

  bool MoveNext() override;
  engine::Wait Current() const override { return current_; }
  // Resetting throws engine::NotSupportedError (the base's rule).
  void Dispose() override { step_ = kEnded; }

  int32_t step() const { return step_; }

 private:
  static constexpr int32_t kEnded = -1;
  engine::Ref<TargetVideoSurface> surface_;
  int32_t step_ = 0;  // the step run at the next resume
  engine::Wait current_;
};

}  // namespace viewer
