#pragma once
// One single tap's autofocus sequence: trigger autofocus once, wait a second
// of engine time, then go back to continuous autofocus when the options menu
// has it checked, and log the focus mode applied last. Run as a coroutine on
// the options menu handler, so it stops with it; several may run at once.

#include "platform/engine/core/coroutine.h"
#include "platform/engine/core/object.h"

namespace viewer {

class OptionsMenuHandler;

class FocusModeRoutine final : public engine::IEnumerator {
 public:
  // Engine seconds the camera holds the triggered focus.
  static constexpr float kHoldSeconds = 1.0f;

  explicit FocusModeRoutine(OptionsMenuHandler* handler);

  bool MoveNext() override;
  engine::Wait Current() const override { return current_; }
  // Resetting throws engine::NotSupportedError (the base's rule).
  void Dispose() override { step_ = kEnded; }

  // 0 before the first step, 1 while waiting, -1 when finished.
  int step() const { return step_; }

 private:
  static constexpr int kEnded = -1;
  engine::Ref<OptionsMenuHandler> handler_;
  int step_ = 0;
  engine::Wait current_;
};

}  // namespace viewer
