/*
 * Keeps a column of toggles to a single choice. The constructor lays the rows out from the top and
 * marks the starting option in optionOn. Each Draw passes these flags to the GUI toggles and hands
 * every result to ApplyOptionShown, which moves the mark through SelectOnly; Select takes the same
 * path from code, without the event.
 */
#include "gui/gui_radio_group.h"

#include <stdexcept>
#include <utility>

#include "app/touch_input.h"
#include "platform/engine/gui/gui.h"

namespace viewer {

GuiRadioGroup::GuiRadioGroup(float y, int selectedIndex, std::vector<std::string> options,
                             std::vector<engine::GUIStyle> styles) {
  if (styles.size() != options.size()) {
    throw std::invalid_argument("GuiRadioGroup: " + std::to_string(options.size()) +
                                " options but " + std::to_string(styles.size()) + " styles");
  }
  // An empty option list is refused here too, since even index 0 names no option.
  if (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= options.size()) {
    throw std::invalid_argument("GuiRadioGroup: selected index " + std::to_string(selectedIndex) +
                                " names none of the " + std::to_string(options.size()) +
                                " options");
  }
  endY = y;
  optionStyles = std::move(styles);
  optionRects.resize(options.size());
  optionTexts.resize(options.size());
  for (size_t i = 0; i < options.size(); ++i) {
    const float h = NormalBackgroundHeight(optionStyles[i]);
    if (h <= 0.0f) WarnMissingBackground("GuiRadioGroup option", options[i]);
    // Rows stack from endY: with y = 100 and two backgrounds 60 high, they start at 100 and 162,
    // and endY finishes at 224.
    optionRects[i] = GuiRect(0.0f, endY / kLayoutWidth, 1.0f, h / kLayoutWidth);
    endY = endY + h + kRowGap;
    optionTexts[i] = options[i];
  }
  optionShown.assign(options.size(), false);
  optionOn.assign(options.size(), false);
  optionOn[static_cast<size_t>(selectedIndex)] = true;
}

void GuiRadioGroup::Draw() {
  for (int i = 0; i < optionCount(); ++i) {
    const size_t k = static_cast<size_t>(i);
    const bool shown = engine::GUI::Toggle(optionRects[k].ToPixels(), optionOn[k], optionTexts[k],
                                           optionStyles[k]);
    // Applied inside the loop, so rows after a clicked one are already drawn with the new
    // selection, while rows before it show it from the next pass.
    ApplyOptionShown(i, shown);
  }
}

void GuiRadioGroup::Select(int index) {
  if (index < 0 || index >= optionCount()) return;
  SelectOnly(index);
}

void GuiRadioGroup::ApplyOptionShown(int index, bool shown) {
  const size_t k = static_cast<size_t>(index);
  optionShown[k] = shown;
  // The selected option reports off when clicked again: ignored, so the
  // group always keeps one selection.
  if (!optionShown[k] || optionOn[k]) return;
  // The mark moves before the event is raised, so a handler that reads optionOn sees the new
  // choice, and its own call to Select is not overwritten.
  SelectOnly(index);
  if (!Selected.empty()) {
    Selected.Raise(index);
    TouchInput::guiConsumedPointer = true;
  }
}

void GuiRadioGroup::SelectOnly(int index) {
  optionOn.assign(optionOn.size(), false);
  optionOn[static_cast<size_t>(index)] = true;
}

}  // namespace viewer
