#pragma once
// A full-screen image behind a screen of the GUI. While it is drawn, every
// press or release of the primary pointer button counts as taken by the GUI,
// wherever it lands, so that taps on the screen do not reach the scene.

#include "gui/gui_element.h"
#include "platform/engine/math/geometry.h"
#include "platform/engine/gui/gui_style.h"

namespace viewer {

class GuiBackdrop : public GuiElement {
 public:
  // The backdrop texture's resource path.
  static constexpr const char* kTexturePath = "gui/backdrop";

  // Takes the screen size now (it does not follow later changes) and loads
  // the backdrop texture; without one the style has no background.
  GuiBackdrop();

  void Draw() override;
  // The pointer rule, apart from the drawing: sets the gesture hub's
  // guiConsumedPointer when the primary button went down or up this frame.
  static void ConsumePointer();

  engine::GUIStyle style;
  engine::Rect screenRect;
};

}  // namespace viewer
