#pragma once
// The information panel: a full-screen page with a backdrop, a header bar
// with a title, the information text in a scroll view and a close button.
// Its sizes follow the screen at every draw; its skin and fonts are chosen
// once, at Load, by the screen's density and size.

#include <memory>
#include <string>

#include "app/i_view.h"
#include "gui/gui_backdrop.h"
#include "platform/engine/core/event.h"
#include "platform/engine/core/object.h"
#include "platform/engine/gui/gui_skin.h"
#include "platform/engine/gui/gui_style.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/resources/text_asset.h"

namespace viewer {

class InfoPanel : public IView {
 public:
  // Resource paths.
  // The title the app shell gives the panel, also the options menu's item that opens it.
  static constexpr const char* kDefaultTitle = "About this viewer";
  static constexpr const char* kInfoTextPath = "info/information";
  static constexpr const char* kHeaderImagePath = "gui/header";
  static constexpr const char* kButtonImagePath = "gui/button";
  static constexpr const char* kHeadingFontPath = "fonts/heading";
  static constexpr const char* kTextFontPath = "fonts/text";
  static constexpr const char* kSmallTextFontPath = "fonts/small-text";
  static constexpr const char* kLargeScreenFontPath = "fonts/large-screen";
  static constexpr const char* kHighDensitySkinPath = "skins/high-density";
  static constexpr const char* kMediumDensitySkinPath = "skins/medium-density";
  static constexpr const char* kLowDensitySkinPath = "skins/low-density";
  static constexpr const char* kLargeScreenSkinPath = "skins/large-screen";
  // The close button's caption.
  static constexpr const char* kCloseCaption = "OK";

  InfoPanel() = default;

  // min(Screen.width, Screen.height) / 480, read now.
  static float Scale();

  // Loads the text, images, fonts and skins and builds the two styles.
  void Load() override;
  // Everything stays loaded: the resources belong to the engine.
  void Unload() override {}
  // Draws the panel when visible; a click of the close button raises Closed.
  void Draw(bool visible) override;

  engine::Ref<engine::TextAsset> infoText;
  engine::Event<> Closed;
  engine::GUIStyle headerStyle;
  engine::GUIStyle buttonStyle;
  std::string title;
  engine::Ref<engine::GUISkin> textSkin;
  std::unique_ptr<GuiBackdrop> backdrop;
  engine::Vector2 scrollPosition;  // kept between frames and never reset
  float footerHeight = 80.0f;
  float headerHeight = 80.0f;

 private:
  void ChooseSkinAndFonts();
};

}  // namespace viewer
