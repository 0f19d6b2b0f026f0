#pragma once
// A text row across the full screen width.

#include <string>

#include "gui/gui_element.h"
#include "gui/gui_rect.h"
#include "platform/engine/gui/gui_style.h"

namespace viewer {

class GuiLabel : public GuiElement {
 public:
  // `y` in layout units; the row is as high as the style's normal background.
  GuiLabel(float y, std::string text, engine::GUIStyle style);

  float Height() const override { return height; }
  void Draw() override;

  GuiRect rect;
  engine::GUIStyle style;
  std::string text;
  float height = 0.0f;
};

}  // namespace viewer
