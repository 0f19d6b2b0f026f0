#pragma once
// The start view's coroutine: waits splashSeconds of engine time, then ends
// the start view (ViewStateController::EndSplash), waits one frame and ends.

#include "platform/engine/core/coroutine.h"
#include "platform/engine/core/object.h"

namespace viewer {

class ViewStateController;

class SplashRoutine final : public engine::IEnumerator {
 public:
  explicit SplashRoutine(ViewStateController* controller);

  bool MoveNext() override;
  engine::Wait Current() const override { return current_; }
  // Resetting throws engine::NotSupportedError (the base's rule).
  void Dispose() override { step_ = kEnded; }

  int step() const { return step_; }

 private:
  static constexpr int kEnded = 3;
  engine::Ref<ViewStateController> controller_;
  int step_ = 0;  // the step run at the next resume
  engine::Wait current_;
};

}  // namespace viewer
