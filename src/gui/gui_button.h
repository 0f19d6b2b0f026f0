#pragma once
// A button at a fixed pixel rectangle. It takes no room in a layout.

#include <string>

#include "gui/gui_element.h"
#include "platform/engine/core/event.h"
#include "platform/engine/math/geometry.h"
#include "platform/engine/gui/gui_style.h"

namespace viewer {

class GuiButton : public GuiElement {
 public:
  GuiButton(engine::Rect screenRect, engine::GUIStyle style, std::string text);

  void Draw() override;
  // The click rule, apart from the drawing: a click with a handler raises
  // Clicked and then marks the pointer as taken; without one nothing happens.
  void ApplyClick(bool clicked);

  engine::GUIStyle style;
  std::string text;
  engine::Event<> Clicked;
  engine::Rect screenRect;
};

}  // namespace viewer
