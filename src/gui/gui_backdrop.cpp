/*
 * Draws a screen-sized box and, with each draw, claims the primary button's press or release for
 * the GUI through the flag in TouchInput.
 */
#include "gui/gui_backdrop.h"

#include "app/touch_input.h"
#include "platform/engine/gui/gui.h"
#include "platform/engine/core/input.h"
#include "platform/engine/resources/resources.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/render/texture.h"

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
  // Both edges are tested because press and release usually fall in different frames. The flag is
  // only set here, never cleared.
  if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonUp(0)) {
    TouchInput::guiConsumedPointer = true;
  }
}

}  // namespace viewer
