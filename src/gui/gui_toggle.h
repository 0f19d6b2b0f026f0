#pragma once
// A check-box row across the full screen width.

#include <string>

#include "gui/gui_element.h"
#include "gui/gui_rect.h"
#include "platform/engine/core/event.h"
#include "platform/engine/gui/gui_style.h"

namespace viewer {

class GuiToggle : public GuiElement {
 public:
  // `y` in layout units; the row is as high as the style's normal background.
  GuiToggle(float y, std::string text, bool isOn, engine::GUIStyle style);

  float Height() const override { return height; }
  void Draw() override;
  // The change rule, apart from the drawing, for the value the GUI toggle
  // call returned: isOn follows the user first, then Changed is raised (when
  // it has a handler) and the pointer marked as taken. A handler may write
  // isOn back; that write stands.
  void ApplyShown(bool shown);

  GuiRect rect;
  engine::GUIStyle style;
  std::string text;
  engine::Event<bool> Changed;
  bool lastShown = false;
  bool isOn = false;
  float height = 0.0f;
};

}  // namespace viewer
