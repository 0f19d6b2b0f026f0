#pragma once
// The gesture hub: turns the engine's per-frame pointer and key state into the
// application's tap, double-tap and back-key events.
//
// Used only through its static members; the state lives for the whole run and
// is not reset by a scene load. AppMain.Update calls Poll once per frame,
// before the frame's GUI passes; GUI elements set guiConsumedPointer during
// the GUI passes, and the next frame's Poll clears it and leaves the pointer
// alone. Taps are timed by the wall clock (engine::WallClock), the back key by
// engine time.

#include <cstdint>

#include "platform/engine/core/event.h"
#include "platform/engine/math/vector.h"

namespace viewer {

class TouchInput {
 public:
  TouchInput() = delete;

  // A GUI element took the pointer; the next Poll clears it and ignores the pointer.
  static inline bool guiConsumedPointer = false;
  static inline engine::Event<> DoubleTap;
  static inline engine::Event<> SingleTap;
  static inline engine::Event<> BackPressed;
  // Engine time (seconds) of the last BackPressed.
  static inline float lastBackTime = 0.0f;
  // The back key raises nothing until more than a second has passed since lastBackTime.
  static inline bool backLatched = false;
  // The pending first tap has already produced its event (a double tap).
  static inline bool tapHandled = false;
  // Longest time between the two releases of a double tap, and the delay of a single tap.
  static inline const int doubleTapWindowMs = 500;
  // Largest distance between the two releases of a double tap, as a fraction
  // of the shorter screen side.
  static inline const float tapDistanceFactor = 0.1f;
  // A first tap waits for its second release or its timeout.
  static inline bool tapPending = false;
  // Pointer position (screen pixels, bottom-left origin) of the pending first tap.
  static inline engine::Vector3 firstTapPosition;
  // Wall-clock ticks (local time, 100 ns) at the release of the pending first tap.
  static inline int64_t firstTapTime = 0;

  // Reads this frame's input and raises at most one BackPressed, then at most
  // one of DoubleTap and SingleTap. Main thread, from AppMain.Update.
  static void Poll();

  // For tests only: puts every field back to its initial value and empties
  // the three events, so that one test's taps and subscribers do not reach
  // the next. The application never calls it: its state lasts the whole run.
  static void ResetState();
};

}  // namespace viewer
