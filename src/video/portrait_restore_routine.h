#pragma once
// Puts the screen back into portrait after a full-screen playback. Run as a
// coroutine by the video surface when it leaves the full-screen status.
//
// Only portrait stays allowed for auto-rotation. A screen that still reports
// portrait is turned to landscape left first and back to portrait one second
// after the end of that frame, so that the device really rotates back; any
// other orientation is set to portrait at once.

#include "platform/engine/core/coroutine.h"

namespace viewer {

class PortraitRestoreRoutine final : public engine::IEnumerator {
 public:
  bool MoveNext() override;
  engine::Wait Current() const override { return current_; }

 private:
  engine::Wait current_;
  int step_ = 0;
};

}  // namespace viewer
