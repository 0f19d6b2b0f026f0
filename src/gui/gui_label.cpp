/*
 * Draws a text row whose height comes from its style.
 */
#include "gui/gui_label.h"

#include <utility>

#include "platform/engine/gui/gui.h"

namespace viewer {

GuiLabel::GuiLabel(float y, std::string text, engine::GUIStyle style)
    : style(std::move(style)), text(std::move(text)) {
  // The members are read because the parameters were moved from above.
  height = NormalBackgroundHeight(this->style);
  if (height <= 0.0f) WarnMissingBackground("GuiLabel", this->text);
  // Needs height set first. A y of 200 becomes 200 / 800 = 0.25.
  rect = GuiRect(0.0f, y / kLayoutWidth, 1.0f, Height() / kLayoutWidth);
}

void GuiLabel::Draw() {
  engine::GUI::Label(rect.ToPixels(), text, style);
}

}  // namespace viewer
