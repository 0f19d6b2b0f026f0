/*
 * Draws a textured box over the whole screen and, in the same call, marks the pointer as taken by
 * the GUI.
 */
#include "gui/gui_backdrop.h"

#include "app/touch_input.h"
#include "platform/engine/gui.h"
#include "platform/engine/input.h"
#include "platform/engine/resources.h"
#include "platform/engine/screen.h"
#include "platform/engine/texture.h"

namespace viewer {

GuiBackdrop::GuiBackdrop()
    : screenRect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                 static_cast<float>(engine::Screen::height())) {
  style.normal.background = engine::Resources::Load<engine::Texture2D>(kTexturePath);
}

void GuiBackdrop::Draw() {
  engine::GUI::Box(screenRect, "", style);
  ConsumePointer();
}

void GuiBackdrop::ConsumePointer() {
  // Both the press and the release count, so a click that begins or ends during a drawn pass sets
  // the flag. It is only set here, never cleared.
  if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonUp(0)) {
    TouchInput::guiConsumedPointer = true;
  }
}

}  // namespace viewer
