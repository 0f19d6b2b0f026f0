/*
 * Scales all four fractions by the screen width, so 0.1 on an 800-pixel-wide screen gives 80
 * pixels.
 */
#include "gui/gui_rect.h"

#include "platform/engine/core/screen.h"

namespace viewer {

engine::Rect GuiRect::ToPixels() const {
  const float w = static_cast<float>(engine::Screen::width());
  return engine::Rect(x * w, y * w, width * w, height * w);
}

}  // namespace viewer
