/*
 * Draws one full-width check row and turns the GUI toggle's answer into a state change. Draw
 * passes isOn in and gives the returned value to ApplyShown, which raises Changed only when the
 * two differ.
 */
#include "gui/gui_toggle.h"

#include <utility>

#include "app/touch_input.h"
#include "platform/engine/gui/gui.h"

namespace viewer {

GuiToggle::GuiToggle(float y, std::string text, bool isOn, engine::GUIStyle style)
    : style(std::move(style)), text(std::move(text)), isOn(isOn) {
  // The parameter of the same name has been moved from, so the stored style must be read through
  // this->.
  height = NormalBackgroundHeight(this->style);
  if (height <= 0.0f) WarnMissingBackground("GuiToggle", this->text);
  rect = GuiRect(0.0f, y / kLayoutWidth, 1.0f, Height() / kLayoutWidth);
}

void GuiToggle::Draw() {
  ApplyShown(engine::GUI::Toggle(rect.ToPixels(), isOn, text, style));
}

void GuiToggle::ApplyShown(bool shown) {
  lastShown = shown;
  if (lastShown && !isOn) {
    isOn = true;
    if (!Changed.empty()) {
      Changed.Raise(true);
      TouchInput::guiConsumedPointer = true;
    }
  }
  // Tested against the returned value, so a handler's write-back above stands.
  if (!lastShown && isOn) {
    isOn = false;
    if (!Changed.empty()) {
      Changed.Raise(false);
      TouchInput::guiConsumedPointer = true;
    }
  }
}

}  // namespace viewer
