#pragma once
// Base of the immediate-mode GUI elements: plain objects that their owner
// draws again from every OnGUI pass. Vertical positions and heights are in
// layout units, 800 units being the screen width.

#include <string>

#include "platform/engine/gui/gui_style.h"

namespace viewer {

// Layout units across the screen width.
inline constexpr float kLayoutWidth = 800.0f;

class GuiElement {
 public:
  virtual ~GuiElement() = default;
  // The vertical room the element takes in a layout, in layout units.
  virtual float Height() const { return 0.0f; }
  // Draws the element; called from an OnGUI pass.
  virtual void Draw() {}

 protected:
  GuiElement() = default;
};

// The pixel height of a style's normal-state background, 0 when it has none.
float NormalBackgroundHeight(const engine::GUIStyle& style);

// Writes a warning that an element of `kind` named `text` takes its height
// from a style without a normal-state background (so it is 0 high).
void WarnMissingBackground(const char* kind, const std::string& text);

}  // namespace viewer
