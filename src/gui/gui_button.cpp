/*
 * Draws a button and passes its result to ApplyClick, which notifies the listeners.
 */
#include "gui/gui_button.h"

#include <utility>

#include "app/touch_input.h"
#include "platform/engine/gui/gui.h"

namespace viewer {

GuiButton::GuiButton(engine::Rect screenRect, engine::GUIStyle style, std::string text)
    : style(std::move(style)), text(std::move(text)), screenRect(screenRect) {}

void GuiButton::Draw() {
  ApplyClick(engine::GUI::Button(screenRect, text, style));
}

void GuiButton::ApplyClick(bool clicked) {
  if (!clicked || Clicked.empty()) return;
  // The handlers run before the flag is set, so they cannot rely on it to recognise this click.
  Clicked.Raise();
  TouchInput::guiConsumedPointer = true;
}

}  // namespace viewer
