#include "gui/gui_menu_builder.h"

#include <utility>

#include "gui/gui_backdrop.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/resources/resources.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/render/texture.h"

namespace viewer {

namespace {

// One background: the texture at `path` when it is a Texture2D, else none
// (with a warning, since a row without its background is 0 high).
engine::Texture2D* LoadBackground(const char* path) {
  engine::Texture2D* texture = engine::Resources::Load<engine::Texture2D>(path);
  if (!texture) {
    engine::Debug::LogWarning(std::string("GuiMenuBuilder: no texture \"") + path +
                              "\"; the style state has no background");
  }
  return texture;
}

struct StyleRecipe {
  const char* normal;
  const char* pressedAndOn;  // active and on-normal backgrounds; nullptr: not set
  engine::TextAnchor alignment;
  float offsetFactor;  // of the screen width; 0: no content offset
};

engine::GUIStyle MakeStyle(const StyleRecipe& recipe) {
  engine::GUIStyle style;
  style.normal.background = LoadBackground(recipe.normal);
  if (recipe.pressedAndOn) {
    style.active.background = LoadBackground(recipe.pressedAndOn);
    style.onNormal.background = LoadBackground(recipe.pressedAndOn);
  }
  style.font = GuiMenuBuilder::LoadFont();
  style.alignment = recipe.alignment;
  if (recipe.offsetFactor != 0.0f) {
    // Pixels fixed now: they do not follow a later change of the screen width.
    style.contentOffset =
        engine::Vector2(recipe.offsetFactor * static_cast<float>(engine::Screen::width()), 0.0f);
  }
  return style;
}

}  // namespace

GuiMenuBuilder::GuiMenuBuilder() {
  elements.push_back(std::make_unique<GuiBackdrop>());
  using engine::TextAnchor;
  titleStyle = MakeStyle({kTitleTexturePath, nullptr, TextAnchor::MiddleLeft, kTitleOffsetFactor});
  itemStyle =
      MakeStyle({kItemTexturePath, kItemTexturePath, TextAnchor::MiddleLeft, kRowOffsetFactor});
  checkStyle = MakeStyle(
      {kCheckOffTexturePath, kCheckOnTexturePath, TextAnchor::MiddleLeft, kRowOffsetFactor});
  optionStyle =
      MakeStyle({kItemTexturePath, kOptionOnTexturePath, TextAnchor::MiddleLeft, kRowOffsetFactor});
  headerStyle = MakeStyle({kHeaderTexturePath, nullptr, TextAnchor::MiddleLeft, kRowOffsetFactor});
  buttonStyle =
      MakeStyle({kButtonTexturePath, kButtonPressedTexturePath, TextAnchor::MiddleCenter, 0.0f});
}

engine::Font* GuiMenuBuilder::LoadFont() {
  const char* path = kOtherScreenFontPath;
  const float dpi = engine::Screen::dpi();
  if (static_cast<float>(engine::Screen::height()) > kTallScreenHeight) {
    path = kTallScreenFontPath;
  } else if (!(dpi < kDenseScreenDpi)) {  // a dpi that is not a number counts as dense
    path = kDenseScreenFontPath;
  }
  engine::Font* font = engine::Resources::Load<engine::Font>(path);
  if (!font) {
    engine::Debug::LogWarning(std::string("GuiMenuBuilder: no font \"") + path +
                              "\"; the menu uses the default font");
  }
  return font;
}

template <class T>
T* GuiMenuBuilder::Append(std::unique_ptr<T> element) {
  T* raw = element.get();
  elements.push_back(std::move(element));
  return raw;
}

GuiLabel* GuiMenuBuilder::AddTitle(const std::string& text) {
  GuiLabel* label = Append(std::make_unique<GuiLabel>(cursor, text, titleStyle));
  cursor += label->Height();
  return label;
}

GuiLabel* GuiMenuBuilder::AddHeader(const std::string& text) {
  GuiLabel* label = Append(std::make_unique<GuiLabel>(cursor, text, headerStyle));
  cursor += label->Height();
  return label;
}

GuiToggle* GuiMenuBuilder::AddToggle(const std::string& text) {
  GuiToggle* toggle = Append(std::make_unique<GuiToggle>(cursor, text, false, itemStyle));
  cursor += toggle->Height();
  return toggle;
}

GuiToggle* GuiMenuBuilder::AddToggle(const std::string& text, bool isOn) {
  GuiToggle* toggle = Append(std::make_unique<GuiToggle>(cursor, text, isOn, checkStyle));
  cursor += toggle->Height();
  return toggle;
}

GuiRadioGroup* GuiMenuBuilder::AddRadioGroup(const std::vector<std::string>& options,
                                             int selectedIndex) {
  std::vector<engine::GUIStyle> styles(options.size(), optionStyle);
  GuiRadioGroup* group =
      Append(std::make_unique<GuiRadioGroup>(cursor, selectedIndex, options, std::move(styles)));
  cursor = group->Height();  // the group's end position, not its extent
  return group;
}

GuiButton* GuiMenuBuilder::AddButton(const std::string& text, engine::Rect screenRect) {
  GuiButton* button = Append(std::make_unique<GuiButton>(screenRect, buttonStyle, text));
  cursor += button->Height();
  return button;
}

void GuiMenuBuilder::AddSpace(float units) {
  cursor += units;
}

void GuiMenuBuilder::DrawAll() {
  // Elements are only ever appended; the count taken here keeps a row added
  // from an event handler out of this pass.
  const size_t count = elements.size();
  for (size_t i = 0; i < count; ++i) elements[i]->Draw();
}

}  // namespace viewer
