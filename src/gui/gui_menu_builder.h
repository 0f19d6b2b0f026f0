#pragma once
// Builds a full-screen menu as one column of GUI elements and draws it. The
// column starts with a backdrop; rows span the screen width and are as high,
// in layout units (800 to the screen width), as their style's normal
// background is in pixels, so the menu's textures are drawn for an
// 800-pixel-wide screen and the column scales with the screen width.
//
// The owner creates one builder, adds its rows once and calls DrawAll from
// every OnGUI pass while the menu is shown. Rows are never removed or moved.

#include <memory>
#include <string>
#include <vector>

#include "gui/gui_button.h"
#include "gui/gui_element.h"
#include "gui/gui_label.h"
#include "gui/gui_radio_group.h"
#include "gui/gui_toggle.h"
#include "platform/engine/gui/font.h"
#include "platform/engine/math/geometry.h"
#include "platform/engine/gui/gui_style.h"

namespace viewer {

class GuiMenuBuilder {
 public:
  // Texture resource paths of the menu's rows.
  static constexpr const char* kTitleTexturePath = "menu/title";
  static constexpr const char* kItemTexturePath = "menu/item";
  static constexpr const char* kCheckOffTexturePath = "menu/check-off";
  static constexpr const char* kCheckOnTexturePath = "menu/check-on";
  static constexpr const char* kOptionOnTexturePath = "menu/option-on";
  static constexpr const char* kHeaderTexturePath = "menu/header";
  static constexpr const char* kButtonTexturePath = "menu/button";
  static constexpr const char* kButtonPressedTexturePath = "menu/button-pressed";
  // Font resource paths (the information panel's fonts), by screen.
  static constexpr const char* kTallScreenFontPath = "fonts/large-screen";
  static constexpr const char* kDenseScreenFontPath = "fonts/heading";
  static constexpr const char* kOtherScreenFontPath = "fonts/text";
  // Screens taller than this many pixels take the tall-screen font.
  static constexpr float kTallScreenHeight = 1500.0f;
  // Screens at least this dense take the dense-screen font.
  static constexpr float kDenseScreenDpi = 170.0f;
  // Text offsets from a row's left edge, in fractions of the screen width at construction.
  static constexpr float kTitleOffsetFactor = 0.04f;
  static constexpr float kRowOffsetFactor = 0.08f;

  // A backdrop covering the screen of this moment, and the six styles.
  GuiMenuBuilder();
  GuiMenuBuilder(const GuiMenuBuilder&) = delete;
  GuiMenuBuilder& operator=(const GuiMenuBuilder&) = delete;

  // The font for the current screen: by height, then by density. Loaded
  // anew on each call; nullptr when the resource is missing or not a font.
  static engine::Font* LoadFont();

  // Each row goes at `cursor`, which then moves down by the row's height.
  GuiLabel* AddTitle(const std::string& text);
  GuiLabel* AddHeader(const std::string& text);
  // A plain item: looks the same on, off and pressed.
  GuiToggle* AddToggle(const std::string& text);
  // A check box showing `isOn`.
  GuiToggle* AddToggle(const std::string& text, bool isOn);
  // One row per option; `cursor` ends below the last row and its gap.
  GuiRadioGroup* AddRadioGroup(const std::vector<std::string>& options, int selectedIndex);
  // A button at a pixel rectangle of its own; the cursor does not move.
  GuiButton* AddButton(const std::string& text, engine::Rect screenRect);
  // Leaves a gap of `units` layout units.
  void AddSpace(float units);

  // Draws every element in the order added, the backdrop first. OnGUI only.
  void DrawAll();

  std::vector<std::unique_ptr<GuiElement>> elements;
  engine::GUIStyle titleStyle;
  engine::GUIStyle itemStyle;
  engine::GUIStyle checkStyle;
  engine::GUIStyle optionStyle;
  engine::GUIStyle buttonStyle;
  engine::GUIStyle headerStyle;
  // Layout units from the top of the screen where the next row goes.
  float cursor = 0.0f;

 private:
  template <class T>
  T* Append(std::unique_ptr<T> element);
};

}  // namespace viewer
