/*
 * Builds the options screen from a GuiMenuBuilder and draws it on request. Load adds the rows from
 * top to bottom, because each one is placed at the builder's cursor, and keeps plain pointers to
 * them for other code to use. The builder owns the elements, so those pointers are valid only as
 * long as it is.
 */
#include "gui/options_menu_view.h"

#include <string>
#include <vector>

#include "platform/engine/core/screen.h"

namespace viewer {

namespace {

constexpr float kRowGap = 2.0f;       // between the rows above the camera header
constexpr float kSectionGap = 16.0f;  // above the camera header

}  // namespace

engine::Rect OptionsMenuView::CloseButtonRect(int screenWidth, int screenHeight) {
  // Double precision, each value then rounded to single precision.
  const double w = static_cast<double>(screenWidth);
  // On a 1200 by 1848 screen the top is 1848 - 150 = 1698 and the height 105, which leaves 45
  // pixels below the button.
  const double y =
      static_cast<double>(screenHeight) - static_cast<double>(screenWidth * 100) / 800.0;
  const double height = 70.0 * w / 800.0;
  return engine::Rect(0.0f, static_cast<float>(y), static_cast<float>(w),
                      static_cast<float>(height));
}

void OptionsMenuView::Load() {
  // A repeated Load destroys the previous builder with its elements; every row pointer is then set
  // again below.
  builder = std::make_unique<GuiMenuBuilder>();
  titleLabel = builder->AddTitle(kTitleText);
  aboutItem = builder->AddToggle(kAboutText);
  builder->AddSpace(kRowGap);
  extendedTrackingToggle = builder->AddToggle(kExtendedTrackingText, false);
  builder->AddSpace(kRowGap);
  autofocusToggle = builder->AddToggle(kAutofocusText, false);
  builder->AddSpace(kRowGap);
  flashToggle = builder->AddToggle(kFlashText, false);
  builder->AddSpace(kRowGap);
  fullscreenToggle = builder->AddToggle(kFullscreenText, false);
  builder->AddSpace(kSectionGap);
  cameraHeader = builder->AddHeader(kCameraHeaderText);
  // The order of the captions must match kFrontCameraIndex and kBackCameraIndex, as the group
  // knows its options only by position.
  cameraChoice = builder->AddRadioGroup({kFrontCameraText, kBackCameraText}, kBackCameraIndex);
  closeButton = builder->AddButton(
      kCloseText, CloseButtonRect(engine::Screen::width(), engine::Screen::height()));
}

void OptionsMenuView::Unload() {
  aboutItem = nullptr;
  titleLabel = nullptr;
  extendedTrackingToggle = nullptr;
  flashToggle = nullptr;
  autofocusToggle = nullptr;
  fullscreenToggle = nullptr;
  cameraHeader = nullptr;
  cameraChoice = nullptr;
}

void OptionsMenuView::Draw(bool visible) {
  // Before the first Load there is no builder, and nothing is drawn.
  if (visible && builder) builder->DrawAll();
}

}  // namespace viewer
