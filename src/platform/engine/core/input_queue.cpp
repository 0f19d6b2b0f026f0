/*
 * Collects input events in arrival order and, once per frame, folds them into one state plus a
 * list of button passes. The Queue methods only append, so nothing is visible to readers until
 * ApplyFrame runs. ApplyFrame resets the one-frame flags, replays the queue, empties it, then ages
 * touches that got no update. State positions are flipped to a bottom-left origin, while passes
 * keep the queued top-left ones.
 */
#include "platform/engine/core/input_queue.h"

#include <algorithm>

namespace engine {

void InputQueue::QueueMouseDown(Vector2 topLeft, int button) {
  queued_.push_back({Queued::Kind::MouseDown, topLeft, button, {}});
}
void InputQueue::QueueMouseUp(Vector2 topLeft, int button) {
  queued_.push_back({Queued::Kind::MouseUp, topLeft, button, {}});
}
void InputQueue::QueueMouseMove(Vector2 topLeft) {
  queued_.push_back({Queued::Kind::MouseMove, topLeft, 0, {}});
}
void InputQueue::QueueKeyDown(int keyCode) {
  queued_.push_back({Queued::Kind::KeyDown, {}, keyCode, {}});
}
void InputQueue::QueueKeyUp(int keyCode) {
  queued_.push_back({Queued::Kind::KeyUp, {}, keyCode, {}});
}
void InputQueue::QueueTouches(std::vector<Touch> touches) {
  queued_.push_back({Queued::Kind::Touches, {}, 0, std::move(touches)});
}

void InputQueue::ApplyFrame(int screenHeight) {
  InputState& s = state_;
  for (int i = 0; i < 3; ++i) s.mouseDown[i] = s.mouseUp[i] = false;
  s.keysDown.clear();
  s.keysUp.clear();
  pointerPasses_.clear();
  bool touchesGiven = false;
  const float h = static_cast<float>(screenHeight);
  // With a height of 600, a queued y of 100 becomes 500; topLeftMouse applies the same subtraction
  // to get 100 back.
  auto toBottomLeft = [h](Vector2 p) { return Vector2{p.x, h - p.y}; };

  for (Queued& q : queued_) {
    // A mouse button outside 0 to 2 counts as button 0, which keeps the array indexing in range.
    const int b = (q.code >= 0 && q.code < 3) ? q.code : 0;
    switch (q.kind) {
      case Queued::Kind::MouseDown:
        s.mouseHeld[b] = true;
        s.mouseDown[b] = true;
        s.mousePosition = toBottomLeft(q.position);
        pointerPasses_.push_back({GuiPass::Type::MouseDown, q.position, b});
        break;
      case Queued::Kind::MouseUp:
        // Only the held flag is cleared. A press and release queued in the same frame leave
        // mouseDown and mouseUp both true with mouseHeld false.
        s.mouseHeld[b] = false;
        s.mouseUp[b] = true;
        s.mousePosition = toBottomLeft(q.position);
        pointerPasses_.push_back({GuiPass::Type::MouseUp, q.position, b});
        break;
      case Queued::Kind::MouseMove:
        s.mousePosition = toBottomLeft(q.position);
        break;
      case Queued::Kind::KeyDown:
        // A repeated key down adds no second held entry, but it is still reported in keysDown.
        if (std::find(s.keysHeld.begin(), s.keysHeld.end(), q.code) == s.keysHeld.end())
          s.keysHeld.push_back(q.code);
        s.keysDown.push_back(q.code);
        break;
      case Queued::Kind::KeyUp:
        std::erase(s.keysHeld, q.code);
        s.keysUp.push_back(q.code);
        break;
      case Queued::Kind::Touches: {
        touchesGiven = true;
        std::vector<Touch> next = std::move(q.touches);
        for (Touch& t : next) {
          t.position = toBottomLeft(t.position);
          t.deltaPosition = Vector2::zero();
          // Fingers are matched by id against the touches still stored, so this must precede the
          // replacement below. A new finger keeps a zero delta.
          for (const Touch& old : s.touches)
            if (old.fingerId == t.fingerId) t.deltaPosition = t.position - old.position;
        }
        s.touches = std::move(next);
        break;
      }
    }
  }
  queued_.clear();

  if (!touchesGiven && !s.touches.empty()) {
    // An ended touch stays readable for the frame that delivered it and goes at the next frame
    // without touch events.
    std::erase_if(s.touches, [](const Touch& t) {
      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
      t.phase = TouchPhase::Stationary;
      t.deltaPosition = Vector2::zero();
    }
  }
}

Vector2 InputQueue::topLeftMouse(int screenHeight) const {
  return {state_.mousePosition.x, static_cast<float>(screenHeight) - state_.mousePosition.y};
}

}  // namespace engine
