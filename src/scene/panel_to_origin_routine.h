#pragma once
// The menu panel's opening slide: makes the menu button non-interactable,
// moves the panel towards anchored y 0 one step per frame while it is more
// than the stop distance away, then shows the panel's companion.

#include "platform/engine/core/coroutine.h"
#include "platform/engine/core/object.h"

namespace viewer {

class SceneMenuController;

class PanelToOriginRoutine final : public engine::IEnumerator {
 public:
  explicit PanelToOriginRoutine(SceneMenuController* owner);
  bool MoveNext() override;
  engine::Wait Current() const override { return engine::Wait::NextFrame(); }
  void Dispose() override { step_ = kEnded; }

 private:
  static constexpr int kEnded = 2;
  engine::Ref<SceneMenuController> owner_;
  int step_ = 0;  // 0: not started, 1: sliding
};

}  // namespace viewer
