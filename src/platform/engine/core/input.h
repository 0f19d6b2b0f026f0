#pragma once
// Per-frame input state: pointer buttons, pointer position (bottom-left
// origin, pixels), keys and touches. The player fills it at the input step of
// each frame; Get*Down and Get*Up are true only in that frame.

#include <vector>

#include "platform/engine/math/vector.h"

namespace engine {

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,  // the back key on handhelds
  Space = 32,
  Menu = 319,
};

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // bottom-left origin, pixels
  Vector2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

struct Input {
  static bool GetKey(int keyCode);
  static bool GetKey(KeyCode k) { return GetKey(static_cast<int>(k)); }
  static bool GetKeyDown(int keyCode);
  static bool GetKeyDown(KeyCode k) { return GetKeyDown(static_cast<int>(k)); }
  static bool GetKeyUp(int keyCode);
  static bool GetKeyUp(KeyCode k) { return GetKeyUp(static_cast<int>(k)); }
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static int touchCount();
  static Touch GetTouch(int index);
};

}  // namespace engine
