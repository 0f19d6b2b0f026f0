#pragma once
// A rectangle in fractions of the screen width (in both directions), turned
// into pixels at each draw so that a layout follows the current screen width.

#include "platform/engine/math/geometry.h"

namespace viewer {

class GuiRect {
 public:
  GuiRect() = default;
  GuiRect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}

  float x = 0.0f;  // left edge
  float y = 0.0f;  // top edge (a fraction of the width, not of the height)
  float width = 0.0f;
  float height = 0.0f;

  // Pixels, with Screen.width read at this call.
  engine::Rect ToPixels() const;
};

}  // namespace viewer
