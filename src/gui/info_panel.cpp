#include "gui/info_panel.h"

#include <algorithm>
#include <string>

#include "platform/engine/core/debug.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/gui/font.h"
#include "platform/engine/gui/gui.h"
#include "platform/engine/gui/gui_layout.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/resources/resources.h"

namespace viewer {

namespace {

// Loads a resource of type T; a missing one (or one of another type) is
// none, with a warning naming the path.
template <class T>
T* LoadOrWarn(const char* path, const char* what) {
  T* asset = engine::Resources::Load<T>(path);
  if (!asset) {
    engine::Debug::LogWarning(std::string("InfoPanel: no ") + what + " \"" + path + "\"");
  }
  return asset;
}

constexpr float kLargeScreenHeight = 1500.0f;

}  // namespace

float InfoPanel::Scale() {
  return static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height())) / 480.0f;
}

void InfoPanel::Load() {
  infoText = LoadOrWarn<engine::TextAsset>(kInfoTextPath, "information text");
  backdrop = std::make_unique<GuiBackdrop>();
  headerStyle = engine::GUIStyle();
  buttonStyle = engine::GUIStyle();
  headerStyle.normal.background = LoadOrWarn<engine::Texture2D>(kHeaderImagePath, "header image");
  buttonStyle.normal.background = LoadOrWarn<engine::Texture2D>(kButtonImagePath, "button image");
  ChooseSkinAndFonts();
  buttonStyle.normal.textColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  headerStyle.alignment = engine::TextAnchor::MiddleLeft;
  buttonStyle.alignment = engine::TextAnchor::MiddleCenter;
}

void InfoPanel::ChooseSkinAndFonts() {
  engine::Font* headingFont = LoadOrWarn<engine::Font>(kHeadingFontPath, "heading font");
  engine::Font* textFont = LoadOrWarn<engine::Font>(kTextFontPath, "text font");
  headerStyle.font = headingFont;
  buttonStyle.font = headingFont;

  // First row that holds: density above 300, above 260, the 1200 x 1848
  // screen, anything else. A density of 0 or NaN fails both comparisons.
  const float dpi = engine::Screen::dpi();
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  engine::Font* labelFont = textFont;
  if (dpi > 300.0f) {
    textSkin = LoadOrWarn<engine::GUISkin>(kHighDensitySkinPath, "high-density skin");
  } else if (dpi > 260.0f) {
    textSkin = LoadOrWarn<engine::GUISkin>(kMediumDensitySkinPath, "medium-density skin");
  } else if (h == 1848 && w == 1200) {
    textSkin = LoadOrWarn<engine::GUISkin>(kHighDensitySkinPath, "high-density skin");
  } else {
    textSkin = LoadOrWarn<engine::GUISkin>(kLowDensitySkinPath, "low-density skin");
    labelFont = LoadOrWarn<engine::Font>(kSmallTextFontPath, "small text font");
    headerStyle.font = textFont;
    buttonStyle.font = textFont;
  }
  // Setting the label font changes the loaded skin for the rest of the run.
  if (engine::GUISkin* skin = textSkin.lock()) skin->label.font = labelFont;

  // Tall screens: the large-screen skin and font replace the choice above.
  if (static_cast<float>(h) > kLargeScreenHeight) {
    engine::Font* largeFont = LoadOrWarn<engine::Font>(kLargeScreenFontPath, "large-screen font");
    textSkin = LoadOrWarn<engine::GUISkin>(kLargeScreenSkinPath, "large-screen skin");
    if (engine::GUISkin* skin = textSkin.lock()) skin->label.font = largeFont;
    headerStyle.font = largeFont;
    buttonStyle.font = largeFont;
  }
}

void InfoPanel::Draw(bool visible) {
  if (!visible) return;
  const float s = Scale();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  headerHeight = 80.0f * s;

  if (backdrop) backdrop->Draw();

  // Header bar, then the title over it (the bar's image drawn again, 20 s to the right).
  engine::GUI::Box(engine::Rect(0.0f, 0.0f, w, headerHeight), "", headerStyle);
  engine::GUI::Box(engine::Rect(20.0f * s, 0.0f, w, headerHeight), title, headerStyle);

  // Close button: centred, with 10 s above and below it.
  const engine::Texture2D* buttonImage = buttonStyle.normal.background.lock();
  const float bw = w / 1.5f;
  const float bh = (buttonImage ? static_cast<float>(buttonImage->height()) : 0.0f) * s;
  footerHeight = bh + 2.0f * (10.0f * s);
  const float halfWidth = static_cast<float>(engine::Screen::width() / 2);  // integer halving
  const float bx = halfWidth - bw / 2.0f;
  const float by = h - footerHeight + 10.0f * s;

  // The skin stays in force after the panel: it is not restored.
  engine::GUI::set_skin(textSkin.lock());

  // Body: the scroll view is 5 s higher than its area, which clips its lowest 5 s.
  engine::GUILayout::BeginArea(engine::Rect(20.0f * s, headerHeight + 5.0f * s, w - 20.0f * s,
                                            h - footerHeight - headerHeight - 5.0f * s));
  scrollPosition = engine::GUILayout::BeginScrollView(
      scrollPosition, false, false, engine::GUILayout::Width(w - 20.0f * s),
      engine::GUILayout::Height(h - footerHeight - headerHeight));
  engine::GUILayout::BeginHorizontal();
  engine::GUILayout::FlexibleSpace();
  static const std::string kNoText;
  const engine::TextAsset* text = infoText.lock();
  engine::GUILayout::Label(text ? text->text() : kNoText);  // a reference: no copy per pass
  engine::GUILayout::FlexibleSpace();
  engine::GUILayout::EndHorizontal();
  engine::GUILayout::EndScrollView();
  engine::GUILayout::EndArea();

  if (engine::GUI::Button(engine::Rect(bx, by, bw, bh), kCloseCaption, buttonStyle)) Closed.Raise();
}

}  // namespace viewer
