#pragma once
// The menu panel's closing slide: hides the panel's companion, moves the
// panel towards its rest y one step per frame while it is more than the stop
// distance away, then makes the menu button interactable again.

#include "platform/engine/core/coroutine.h"
#include "platform/engine/core/object.h"

namespace viewer {

class SceneMenuController;

class PanelToRestRoutine final : public engine::IEnumerator {
 public:
  explicit PanelToRestRoutine(SceneMenuController* owner);
  bool MoveNext() override;
  engine::Wait Current() const override { return engine::Wait::NextFrame(); }
  void Dispose() override { step_ = kEnded; }

 private:
  static constexpr int kEnded = 2;
  engine::Ref<SceneMenuController> owner_;
  int step_ = 0;  // 0: not started, 1: sliding
};

}  // namespace viewer
