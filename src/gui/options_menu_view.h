#pragma once
// The options menu's screen: a title, an item that opens the information
// panel, four option check boxes (extended tracking, autofocus, flash,
// full-screen playback), a header with the choice between the front and the
// back camera, and a close button along the bottom of the screen.
//
// The view only builds and draws. The options menu handler creates it,
// subscribes to its elements' events, writes their check states and records
// in it the camera focus mode it applied last.

#include <memory>

#include "app/i_view.h"
#include "gui/gui_button.h"
#include "gui/gui_label.h"
#include "gui/gui_menu_builder.h"
#include "gui/gui_radio_group.h"
#include "gui/gui_toggle.h"
#include "gui/info_panel.h"
#include "platform/arkit/camera_types.h"

namespace viewer {

class OptionsMenuView : public IView {
 public:
  static constexpr const char* kTitleText = "Options";
  // The information panel's title, which the app shell gives it.
  static constexpr const char* kAboutText = InfoPanel::kDefaultTitle;
  static constexpr const char* kExtendedTrackingText = "Extended tracking";
  static constexpr const char* kAutofocusText = "Continuous autofocus";
  static constexpr const char* kFlashText = "Flash";
  static constexpr const char* kFullscreenText = "Full-screen playback";
  static constexpr const char* kCameraHeaderText = "Camera";
  static constexpr const char* kFrontCameraText = "Front camera";
  static constexpr const char* kBackCameraText = "Back camera";
  static constexpr const char* kCloseText = "Close";
  // Indices of the camera choice.
  static constexpr int kFrontCameraIndex = 0;
  static constexpr int kBackCameraIndex = 1;

  OptionsMenuView() = default;

  // Builds the menu; its close button's rectangle is fixed in pixels now.
  void Load() override;
  // Forgets the rows but the close button; the builder keeps drawing them all.
  void Unload() override;
  // Draws every element when `visible`; false draws nothing. OnGUI only.
  void Draw(bool visible) override;

  // The focus mode that the options menu handler last applied successfully.
  arkit::FocusMode AppliedFocusMode() const { return appliedFocusMode; }
  void set_AppliedFocusMode(arkit::FocusMode mode) { appliedFocusMode = mode; }

  // The elements live in the builder's draw list.
  GuiToggle* aboutItem = nullptr;
  GuiLabel* titleLabel = nullptr;
  GuiToggle* extendedTrackingToggle = nullptr;
  GuiToggle* flashToggle = nullptr;
  GuiToggle* autofocusToggle = nullptr;
  GuiToggle* fullscreenToggle = nullptr;
  GuiLabel* cameraHeader = nullptr;
  GuiRadioGroup* cameraChoice = nullptr;
  GuiButton* closeButton = nullptr;
  std::unique_ptr<GuiMenuBuilder> builder;
  arkit::FocusMode appliedFocusMode = arkit::FocusMode::Normal;

  // The close button's pixel rectangle on a screen W by H pixels: the full
  // width, 70/800 of W high, its top 100/800 of W above the bottom edge.
  static engine::Rect CloseButtonRect(int screenWidth, int screenHeight);
};

}  // namespace viewer
