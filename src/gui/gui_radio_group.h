#pragma once
// A one-of-n choice drawn as a column of toggles, one full-width row per
// option. Exactly one option is selected at any time.

#include <string>
#include <vector>

#include "gui/gui_element.h"
#include "gui/gui_rect.h"
#include "platform/engine/core/event.h"
#include "platform/engine/gui/gui_style.h"

namespace viewer {

class GuiRadioGroup : public GuiElement {
 public:
  // Layout units between one row and the next.
  static constexpr float kRowGap = 2.0f;

  // `y` in layout units; one style per option, each row as high as its
  // style's normal background. Throws std::invalid_argument when the styles
  // do not match the options one for one or selectedIndex names no option.
  GuiRadioGroup(float y, int selectedIndex, std::vector<std::string> options,
                std::vector<engine::GUIStyle> styles);

  // Layout position just below the last row (its gap included).
  float Height() const override { return endY; }
  void Draw() override;
  // Selects an option without raising Selected; an index that names no
  // option changes nothing.
  void Select(int index);
  // The option rule, apart from the drawing, for the value the GUI toggle
  // call of option `index` returned: a click on an unselected option selects
  // it, then raises Selected (when it has a handler) and marks the pointer as
  // taken. A click on the selected option changes nothing.
  void ApplyOptionShown(int index, bool shown);

  int optionCount() const { return static_cast<int>(optionOn.size()); }

  std::vector<bool> optionShown;
  std::vector<bool> optionOn;
  std::vector<GuiRect> optionRects;
  std::vector<engine::GUIStyle> optionStyles;
  std::vector<std::string> optionTexts;
  engine::Event<int> Selected;
  float endY = 0.0f;

 private:
  void SelectOnly(int index);
};

}  // namespace viewer
