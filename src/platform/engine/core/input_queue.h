#pragma once
// The run's input: pointer, key and touch events queued between frames and
// applied at the input step of the next frame, and the state that Input reads
// during that frame. Events are queued in top-left pixels (as a screenshot
// shows them); the state holds bottom-left positions.

#include <vector>

#include "platform/engine/core/gui_pass.h"
#include "platform/engine/core/input.h"

namespace engine {

struct InputState {
  bool mouseHeld[3] = {false, false, false};
  bool mouseDown[3] = {false, false, false};
  bool mouseUp[3] = {false, false, false};
  Vector2 mousePosition;  // bottom-left
  std::vector<int> keysHeld;
  std::vector<int> keysDown;
  std::vector<int> keysUp;
  std::vector<Touch> touches;  // bottom-left
};

class InputQueue {
 public:
  void QueueMouseDown(Vector2 topLeft, int button);
  void QueueMouseUp(Vector2 topLeft, int button);
  void QueueMouseMove(Vector2 topLeft);
  void QueueKeyDown(int keyCode);
  void QueueKeyUp(int keyCode);
  // Replaces the touches of the next frame (deltas derived from the last ones).
  void QueueTouches(std::vector<Touch> touches);

  // Starts a frame: clears the last frame's downs and ups and applies the
  // queued events in order. Without new touches, ended touches go away and
  // the others hold still.
  void ApplyFrame(int screenHeight);

  const InputState& state() const { return state_; }
  // The frame's button presses and releases, in order, as GUI passes.
  const std::vector<GuiPass>& pointerPasses() const { return pointerPasses_; }
  // The mouse position in top-left pixels.
  Vector2 topLeftMouse(int screenHeight) const;

 private:
  struct Queued {
    enum class Kind { MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Touches } kind;
    Vector2 position;
    int code = 0;
    std::vector<Touch> touches;
  };
  std::vector<Queued> queued_;
  InputState state_;
  std::vector<GuiPass> pointerPasses_;
};

}  // namespace engine
