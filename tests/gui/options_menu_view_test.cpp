// The options menu's screen: what Load builds and in which order, the close
// button's fixed rectangle, drawing and the state after Unload, on the demo
// project's menu textures (title 96, rows 80, header 64 pixels high).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/view_state_controller.h"
#include "gui/gui_backdrop.h"
#include "gui/options_menu_view.h"
#include "gui_rig.h"
#include "platform/engine/core/player.h"
#include "platform/engine/gui/gui_draw_list.h"

namespace viewer {
namespace {

using engine::GuiDrawKind;
using engine::GuiDrawList;
using engine::Rect;
using guitest::DrawEachPass;

// Runs the options menu on demo-project screens of chosen sizes and checks both the element
// objects and the texts they draw. Load fills a builder with the elements, and the view keeps
// plain pointers to the rows for direct access. Draw goes through the builder, which is why it
// does nothing before Load and still works after Unload has cleared the row pointers. Column
// positions are stored as fractions of the screen width on an 800-unit layout, while the close
// button gets a pixel rectangle at Load.
engine::PlayerOptions Screen(int width, int height) {
  engine::PlayerOptions o;
  o.screenWidth = width;
  o.screenHeight = height;
  o.projectPath = guitest::DemoProject();
  return o;
}

// The texts of the last repaint, in drawing order.
std::vector<std::string> DrawnTexts() {
  // The list is replaced by later passes, so the texts are copied out.
  std::vector<std::string> out;
  for (const engine::GuiDrawCommand& c : GuiDrawList::Last().commands()) out.push_back(c.text);
  return out;
}

// Ten elements give eleven entries, because the camera choice is one element that draws both the
// front and the back text. The first entry belongs to the backdrop, which is element 0.
const std::vector<std::string> kAllTexts = {"",
                                            OptionsMenuView::kTitleText,
                                            OptionsMenuView::kAboutText,
                                            OptionsMenuView::kExtendedTrackingText,
                                            OptionsMenuView::kAutofocusText,
                                            OptionsMenuView::kFlashText,
                                            OptionsMenuView::kFullscreenText,
                                            OptionsMenuView::kCameraHeaderText,
                                            OptionsMenuView::kFrontCameraText,
                                            OptionsMenuView::kBackCameraText,
                                            OptionsMenuView::kCloseText};

class OptionsMenuViewTest : public guitest::GuiTest {};

// The order of the elements is also the drawing order, so the backdrop has to be first or it would
// cover the rows.
TEST_F(OptionsMenuViewTest, LoadBuildsTheColumnInOrder) {
  engine::Player player(Screen(800, 1280));
  OptionsMenuView view;
  view.Load();
  ASSERT_NE(view.builder, nullptr);
  const auto& e = view.builder->elements;
  ASSERT_EQ(e.size(), 10u);
  EXPECT_NE(dynamic_cast<GuiBackdrop*>(e[0].get()), nullptr);
  const std::vector<const GuiElement*> expected = {
      view.titleLabel,      view.aboutItem,    view.extendedTrackingToggle,
      view.autofocusToggle, view.flashToggle,  view.fullscreenToggle,
      view.cameraHeader,    view.cameraChoice, view.closeButton};
  // The index is shifted by one because element 0 is the backdrop, which the view has no pointer
  // for in this list.
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(expected[i], nullptr);
    EXPECT_EQ(e[i + 1].get(), expected[i]);
  }

  // Layout positions: 2 units between the rows, 16 above the header.
  const auto y = [](const GuiRect& r) { return r.y * 800.0f; };
  // The title ends at 96 and the first row follows without a gap. Each further row adds 80 + 2,
  // giving 178, 260, 342 and 424. The last of these ends at 504, so the header sits at 504 + 16 =
  // 520 and the first camera option at 520 + 64 = 584.
  EXPECT_FLOAT_EQ(y(view.titleLabel->rect), 0.0f);
  EXPECT_FLOAT_EQ(y(view.aboutItem->rect), 96.0f);
  EXPECT_FLOAT_EQ(y(view.extendedTrackingToggle->rect), 178.0f);
  EXPECT_FLOAT_EQ(y(view.autofocusToggle->rect), 260.0f);
  EXPECT_FLOAT_EQ(y(view.flashToggle->rect), 342.0f);
  EXPECT_FLOAT_EQ(y(view.fullscreenToggle->rect), 424.0f);
  EXPECT_FLOAT_EQ(y(view.cameraHeader->rect), 520.0f);
  ASSERT_EQ(view.cameraChoice->optionCount(), 2);
  EXPECT_FLOAT_EQ(y(view.cameraChoice->optionRects[0]), 584.0f);
  EXPECT_FLOAT_EQ(y(view.cameraChoice->optionRects[1]), 666.0f);
  // The cursor stands after the last option and its gap, 666 + 80 + 2 = 748. The close button has
  // a fixed rectangle and does not move it.
  EXPECT_FLOAT_EQ(view.builder->cursor, 748.0f);
}

// Option 0 is the front camera and option 1 the back one, so the flags {false, true} mean back.
// The focus mode is Normal even before Load, so it does not depend on the rows.
TEST_F(OptionsMenuViewTest, FreshViewHasEverythingUncheckedAndTheBackCameraSelected) {
  engine::Player player(Screen(640, 1136));
  OptionsMenuView view;
  EXPECT_EQ(view.builder, nullptr);  // nothing before Load
  EXPECT_EQ(view.AppliedFocusMode(), arkit::FocusMode::Normal);
  view.Load();
  for (const GuiToggle* t : {view.aboutItem, view.extendedTrackingToggle, view.autofocusToggle,
                             view.flashToggle, view.fullscreenToggle}) {
    EXPECT_FALSE(t->isOn) << t->text;
  }
  EXPECT_EQ(view.cameraChoice->optionOn, (std::vector<bool>{false, true}));
  EXPECT_EQ(view.cameraChoice->optionTexts,
            (std::vector<std::string>{OptionsMenuView::kFrontCameraText,
                                      OptionsMenuView::kBackCameraText}));
  EXPECT_EQ(view.AppliedFocusMode(), arkit::FocusMode::Normal);
  // The about item is a plain item; the options are check boxes.
  EXPECT_EQ(view.aboutItem->style.normal.background.lock(),
            view.builder->itemStyle.normal.background.lock());
  EXPECT_EQ(view.flashToggle->style.onNormal.background.lock(),
            view.builder->checkStyle.onNormal.background.lock());
  // The caption and the default info title are declared in two classes; this check keeps them
  // equal.
  EXPECT_EQ(std::string(OptionsMenuView::kAboutText), ViewStateController::kDefaultInfoTitle);
}

// The expected rectangle is in pixels for a screen of this size, and is compared exactly, without
// a tolerance.
struct CloseCase {
  int width;
  int height;
  Rect rect;
};

class OptionsMenuViewClose : public guitest::GuiTest,
                             public testing::WithParamInterface<CloseCase> {};

// The rectangle kept by the button must match what the static function computes for the same size.
TEST_P(OptionsMenuViewClose, CloseButtonSpansTheWidthAboveABottomStrip) {
  const CloseCase& c = GetParam();
  engine::Player player(Screen(c.width, c.height));
  OptionsMenuView view;
  view.Load();
  EXPECT_EQ(view.closeButton->screenRect, c.rect);
  EXPECT_EQ(OptionsMenuView::CloseButtonRect(c.width, c.height), c.rect);
}

// One layout unit is width / 800 pixels. The button is 70 units high and starts 100 units above
// the bottom, which leaves 30 units free below it. At 750 x 1334 a unit is 0.9375, so the height
// is 65.625 and y is 1334 - 93.75 = 1240.25.
INSTANTIATE_TEST_SUITE_P(Screens, OptionsMenuViewClose,
                         testing::Values(CloseCase{640, 1136, Rect(0, 1056, 640, 56)},
                                         CloseCase{750, 1334, Rect(0, 1240.25f, 750, 65.625f)},
                                         CloseCase{800, 1280, Rect(0, 1180, 800, 70)}));

// The screen changes after Load but before the first pass. The close button keeps its 640-pixel
// rectangle, while the flash row is laid out at drawing time: 342 * 750 / 800 = 320.625.
TEST_F(OptionsMenuViewTest, CloseButtonStaysWhileTheColumnFollowsTheScreenWidth) {
  engine::Player player(Screen(640, 1136));
  OptionsMenuView view;
  view.Load();
  DrawEachPass([&] { view.Draw(true); });
  player.SetScreen(750, 1334, 326.0f);
  player.Step();

  const GuiDrawList& list = GuiDrawList::Last();
  const engine::GuiDrawCommand* close = list.Find(GuiDrawKind::Button, OptionsMenuView::kCloseText);
  const engine::GuiDrawCommand* flash = list.Find(GuiDrawKind::Toggle, OptionsMenuView::kFlashText);
  ASSERT_TRUE(close && flash);
  EXPECT_EQ(close->rect, Rect(0, 1056, 640, 56));
  EXPECT_EQ(flash->rect.width, 750.0f);
  EXPECT_FLOAT_EQ(flash->rect.y, 342.0f * 750.0f / 800.0f);
}

TEST_F(OptionsMenuViewTest, DrawsEveryElementOnlyWhenVisible) {
  engine::Player player(Screen(640, 1136));
  OptionsMenuView view;
  bool visible = false;
  // The probe reads the flag by reference, so the steps below switch it without a second probe.
  DrawEachPass([&] { view.Draw(visible); });
  player.Step();  // not loaded yet: nothing, even when visible
  visible = true;
  player.Step();
  EXPECT_TRUE(GuiDrawList::Last().empty());

  view.Load();
  visible = false;
  player.Step();
  EXPECT_TRUE(GuiDrawList::Last().empty());
  visible = true;
  player.Step();
  EXPECT_EQ(DrawnTexts(), kAllTexts);
}

// Unload clears the row pointers but keeps the builder, the close button and the applied focus
// mode. The saved close pointer stays valid because the builder still owns its ten elements.
TEST_F(OptionsMenuViewTest, UnloadForgetsTheRowsButTheBuilderStillDrawsThemAll) {
  engine::Player player(Screen(640, 1136));
  OptionsMenuView view;
  view.Load();
  GuiButton* close = view.closeButton;
  view.set_AppliedFocusMode(arkit::FocusMode::ContinuousAuto);
  view.Unload();
  EXPECT_EQ(view.aboutItem, nullptr);
  EXPECT_EQ(view.titleLabel, nullptr);
  EXPECT_EQ(view.extendedTrackingToggle, nullptr);
  EXPECT_EQ(view.flashToggle, nullptr);
  EXPECT_EQ(view.autofocusToggle, nullptr);
  EXPECT_EQ(view.fullscreenToggle, nullptr);
  EXPECT_EQ(view.cameraHeader, nullptr);
  EXPECT_EQ(view.cameraChoice, nullptr);
  EXPECT_EQ(view.closeButton, close);
  ASSERT_NE(view.builder, nullptr);
  EXPECT_EQ(view.builder->elements.size(), 10u);
  EXPECT_EQ(view.AppliedFocusMode(), arkit::FocusMode::ContinuousAuto);

  DrawEachPass([&] { view.Draw(true); });
  player.Step();
  EXPECT_EQ(DrawnTexts(), kAllTexts);
}

}  // namespace
}  // namespace viewer
