#include "app/touch_input.h"

#include <algorithm>

#include "platform/engine/core/debug.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/core/time.h"

namespace viewer {

namespace {

constexpr int kBackKey = 27;  // Escape: the back key on handhelds
constexpr float kBackRepeatSeconds = 1.0f;

int64_t WindowTicks() {
  return static_cast<int64_t>(TouchInput::doubleTapWindowMs) *
         engine::WallClock::TicksPerMillisecond;
}

}  // namespace

void TouchInput::Poll() {
  // Back key: re-armed once more than a second of engine time has passed.
  if (engine::Time::time() - lastBackTime > kBackRepeatSeconds) backLatched = false;
  if (engine::Input::GetKey(kBackKey) && !backLatched) {
    BackPressed.Raise();
    backLatched = true;
    lastBackTime = engine::Time::time();  // read after the callbacks have run
  }

  // A GUI element took the pointer in the last GUI passes: skip it all once.
  if (guiConsumedPointer) {
    guiConsumedPointer = false;
    return;
  }

  if (engine::Input::GetMouseButtonUp(0)) {
    tapHandled = false;
    const engine::Vector3 position = engine::Input::mousePosition();
    const int64_t now = engine::WallClock::NowTicks();
    if (tapPending) {
      const float shorterSide =
          static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
      const int64_t elapsed = now - firstTapTime;
      const float distance = engine::Vector2::Distance(position.xy(), firstTapPosition.xy());
      if (elapsed < WindowTicks() && distance < shorterSide * tapDistanceFactor) {
        // The first tap is kept, so a third quick release is a double tap too.
        DoubleTap.Raise();
        engine::Debug::Log("TouchInput: double tap");
        tapHandled = true;
        return;
      }
      // Too late or too far: this release becomes the new first tap.
      firstTapPosition = position;
      firstTapTime = now;
      return;
    }
    tapPending = true;
    firstTapPosition = position;
    firstTapTime = now;
    return;
  }

  // No release: a first tap that waited out the window is a single tap.
  if (tapHandled || !tapPending) return;
  if (engine::WallClock::NowTicks() - firstTapTime > WindowTicks()) {
    SingleTap.Raise();
    engine::Debug::Log("TouchInput: single tap");
    tapHandled = true;
    tapPending = false;
  }
}

void TouchInput::ResetState() {
  guiConsumedPointer = false;
  DoubleTap.Clear();
  SingleTap.Clear();
  BackPressed.Clear();
  lastBackTime = 0.0f;
  backLatched = false;
  tapHandled = false;
  tapPending = false;
  firstTapPosition = engine::Vector3();
  firstTapTime = 0;
}

}  // namespace viewer
