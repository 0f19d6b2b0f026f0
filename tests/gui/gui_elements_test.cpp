// The GUI kit's elements: layout in units of the screen width, the click and
// change rules, and the consumed-pointer flag, driven through real GUI passes.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/touch_input.h"
#include "gui/gui_backdrop.h"
#include "gui/gui_button.h"
#include "gui/gui_label.h"
#include "gui/gui_radio_group.h"
#include "gui/gui_rect.h"
#include "gui/gui_toggle.h"
#include "gui_rig.h"
#include "platform/engine/gui/gui_draw_list.h"
#include "platform/engine/core/player.h"

namespace viewer {
namespace {

using engine::GuiDrawKind;
using engine::GuiDrawList;
using engine::Rect;
using guitest::ClickInNextFrame;
using guitest::DrawEachPass;
using guitest::StyleWithBackground;

// GoogleTest builds a new fixture object for each test, so no screen size or drawn element carries
// over in the player. The derived fixtures build their element on player_ in SetUp.
class GuiElementsTest : public guitest::GuiTest {
 protected:
  engine::Player player_;
};

TEST_F(GuiElementsTest, RectFractionsBecomePixelsOfTheCurrentScreenWidth) {
  // At a width of 1600, y is 0.5 * 1600 = 800 and the height 0.125 * 1600 = 200. At 800 wide both
  // halve, although that screen is the taller one.
  const GuiRect r(0.25f, 0.5f, 0.5f, 0.125f);
  player_.SetScreen(1600, 900, 326.0f);
  EXPECT_EQ(r.ToPixels(), Rect(400, 800, 800, 200));  // y follows the width, not the height
  player_.SetScreen(800, 1280, 326.0f);
  EXPECT_EQ(r.ToPixels(), Rect(200, 400, 400, 100));
}

TEST_F(GuiElementsTest, LabelRowFollowsAChangeOfScreenWidth) {
  player_.SetScreen(1600, 2560, 326.0f);
  // The layout is 800 units across, so on a 1600-wide screen a unit is two pixels: top 100 and
  // height 60 are drawn at 200 and 120. Height() stays in units and gives 60.
  GuiLabel label(100.0f, "Extended tracking", StyleWithBackground(8, 60));
  EXPECT_EQ(label.Height(), 60.0f);
  DrawEachPass([&] { label.Draw(); });
  player_.Step();
  const engine::GuiDrawCommand* drawn =
      GuiDrawList::Last().Find(GuiDrawKind::Label, "Extended tracking");
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(guitest::RectNear(drawn->rect, Rect(0, 200, 1600, 120)));

  player_.SetScreen(800, 1280, 326.0f);
  player_.Step();
  // Looked up again, because the earlier pointer came from the pass drawn before the screen
  // changed.
  drawn = GuiDrawList::Last().Find(GuiDrawKind::Label, "Extended tracking");
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(guitest::RectNear(drawn->rect, Rect(0, 100, 800, 60)));
}

TEST_F(GuiElementsTest, ElementsWithoutLayoutRoomReportZeroHeight) {
  // The button's rect and background are both 40 high, yet it is placed by its own rect and not in
  // a row, so it takes up no layout height.
  GuiButton button(Rect(0, 0, 100, 40), StyleWithBackground(4, 40), "Go");
  GuiBackdrop backdrop;
  EXPECT_EQ(button.Height(), 0.0f);
  EXPECT_EQ(backdrop.Height(), 0.0f);
}

TEST_F(GuiElementsTest, RadioRowsStackWithAGapAfterEachRow) {
  // Row 0 starts at 10 and is 50 high; after a gap of 2, row 1 starts at 62 and is 40 high.
  // Height() is the position after the last gap, with the start included: 62 + 40 + 2 = 104. The
  // rects hold fractions of the width, hence the factor 800.
  GuiRadioGroup group(10.0f, 0, {"Back", "Front"},
                      {StyleWithBackground(4, 50), StyleWithBackground(4, 40)});
  ASSERT_EQ(group.optionRects.size(), 2u);
  EXPECT_FLOAT_EQ(group.optionRects[0].y * 800.0f, 10.0f);
  EXPECT_FLOAT_EQ(group.optionRects[0].height * 800.0f, 50.0f);
  EXPECT_FLOAT_EQ(group.optionRects[1].y * 800.0f, 62.0f);
  EXPECT_FLOAT_EQ(group.optionRects[1].height * 800.0f, 40.0f);
  EXPECT_FLOAT_EQ(group.Height(), 104.0f);
  EXPECT_EQ(group.optionOn, (std::vector<bool>{true, false}));
  EXPECT_EQ(group.optionTexts, (std::vector<std::string>{"Back", "Front"}));
}

TEST_F(GuiElementsTest, RadioGroupRejectsMismatchedStylesAndABadSelection) {
  // Two texts with one style do not match. In the next two cases the counts agree and the
  // selection is at fault: 2 is one past the last option, and -1 lies before the first.
  EXPECT_THROW(GuiRadioGroup(0.0f, 0, {"A", "B"}, {StyleWithBackground(4, 10)}),
               std::invalid_argument);
  EXPECT_THROW(
      GuiRadioGroup(0.0f, 2, {"A", "B"}, {StyleWithBackground(4, 10), StyleWithBackground(4, 10)}),
      std::invalid_argument);
  EXPECT_THROW(GuiRadioGroup(0.0f, -1, {"A"}, {StyleWithBackground(4, 10)}), std::invalid_argument);
}

// A two-option group on an 800-wide screen: rows at y 10..60 and 62..102 pixels.
class RadioClicks : public GuiElementsTest {
 protected:
  // The screen is set before the group is built and drawn, so that one layout unit is one pixel
  // and the click positions in the tests can be read straight from the rows. The draw callback set
  // here also serves the later frames.
  void SetUp() override {
    GuiElementsTest::SetUp();
    player_.SetScreen(800, 1280, 326.0f);
    group_ = std::make_unique<GuiRadioGroup>(
        10.0f, 0, std::vector<std::string>{"Back", "Front"},
        std::vector<engine::GUIStyle>{StyleWithBackground(4, 50), StyleWithBackground(4, 40)});
    DrawEachPass([this] { group_->Draw(); });
    player_.Step();
  }
  // As a member of the derived fixture it is destroyed before player_, which belongs to the base.
  std::unique_ptr<GuiRadioGroup> group_;
};

TEST_F(RadioClicks, ClickOnTheUnselectedOptionSelectsItRaisesOnceAndTakesThePointer) {
  std::vector<int> selected;
  group_->Selected.Add(engine::Delegate<int>(this, [&](int i) {
    selected.push_back(i);
    EXPECT_EQ(group_->optionOn, (std::vector<bool>{false, true}));  // updated before the event
  }));
  // y 80 falls in the second row, 62 to 102.
  ClickInNextFrame(player_, {400, 80});
  EXPECT_EQ(selected, std::vector<int>{1});
  EXPECT_EQ(group_->optionOn, (std::vector<bool>{false, true}));
  EXPECT_TRUE(TouchInput::guiConsumedPointer);
  // Frames without a new click must not raise the event again.
  player_.StepFrames(3);
  EXPECT_EQ(selected, std::vector<int>{1});
}

TEST_F(RadioClicks, ClickOnTheSelectedOptionChangesNothing) {
  int raised = 0;
  group_->Selected.Add(engine::Delegate<int>(this, [&](int) { ++raised; }));
  // y 30 falls in the first row, 10 to 60, which is already on.
  ClickInNextFrame(player_, {400, 30});
  // One more frame, so that the draw list read below was made after the click had been handled.
  player_.Step();
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(group_->optionOn, (std::vector<bool>{true, false}));
  EXPECT_FALSE(TouchInput::guiConsumedPointer);
  const auto toggles = GuiDrawList::Last().OfKind(GuiDrawKind::Toggle);
  ASSERT_EQ(toggles.size(), 2u);
  EXPECT_TRUE(toggles[0].on);
  EXPECT_FALSE(toggles[1].on);
}

TEST_F(RadioClicks, WithoutAHandlerTheSelectionMovesButThePointerIsNotTaken) {
  ClickInNextFrame(player_, {400, 80});
  EXPECT_EQ(group_->optionOn, (std::vector<bool>{false, true}));
  EXPECT_FALSE(TouchInput::guiConsumedPointer);
}

TEST_F(RadioClicks, AHandlerMayMoveTheSelectionBack) {
  // Since optionOn is updated before the event, the handler's Select(0) is the last write and
  // stands. Select raises nothing itself, so the handler is not entered again; the pointer is
  // still taken because a handler ran.
  group_->Selected.Add(engine::Delegate<int>(this, [&](int) { group_->Select(0); }));
  ClickInNextFrame(player_, {400, 80});
  EXPECT_EQ(group_->optionOn, (std::vector<bool>{true, false}));
  EXPECT_TRUE(TouchInput::guiConsumedPointer);
}

TEST_F(RadioClicks, SelectRaisesNothingAndIgnoresIndicesThatNameNoOption) {
  int raised = 0;
  group_->Selected.Add(engine::Delegate<int>(this, [&](int) { ++raised; }));
  group_->Select(1);
  EXPECT_EQ(group_->optionOn, (std::vector<bool>{false, true}));
  // With two options just 0 and 1 are valid. Unlike the constructor, which throws on a bad index,
  // Select leaves the selection as it was.
  group_->Select(2);
  group_->Select(-1);
  EXPECT_EQ(group_->optionOn, (std::vector<bool>{false, true}));
  // Draws the changed selection once, to show that the event does not arrive late through the next
  // pass either.
  player_.Step();
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(TouchInput::guiConsumedPointer);
}

// A toggle row at layout 100 on an 800-wide screen: pixels 100..150.
class ToggleClicks : public GuiElementsTest {
 protected:
  void SetUp() override {
    GuiElementsTest::SetUp();
    player_.SetScreen(800, 1280, 326.0f);
    toggle_ = std::make_unique<GuiToggle>(100.0f, "Flash", false, StyleWithBackground(4, 50));
    DrawEachPass([this] { toggle_->Draw(); });
    player_.Step();
  }
  std::unique_ptr<GuiToggle> toggle_;
};

TEST_F(ToggleClicks, ClickWithoutAHandlerFlipsTheValueAndLeavesTheFlag) {
  // y 120 lies inside the row, 100 to 150. The first click turns the value on and the second turns
  // it off again.
  ClickInNextFrame(player_, {400, 120});
  EXPECT_TRUE(toggle_->isOn);
  EXPECT_FALSE(TouchInput::guiConsumedPointer);
  ClickInNextFrame(player_, {400, 120});
  EXPECT_FALSE(toggle_->isOn);
  EXPECT_FALSE(TouchInput::guiConsumedPointer);
}

TEST_F(ToggleClicks, ClickWithAHandlerRaisesTheNewValueAfterUpdatingAndTakesThePointer) {
  std::vector<std::string> heard;
  toggle_->Changed.Add(engine::Delegate<bool>(this, [&](bool on) {
    // Records the argument together with the field, so an event raised before the update would
    // show up as "on isOn=false".
    heard.push_back(std::string(on ? "on" : "off") + " isOn=" + (toggle_->isOn ? "true" : "false"));
  }));
  ClickInNextFrame(player_, {400, 120});
  EXPECT_EQ(heard, std::vector<std::string>{"on isOn=true"});
  EXPECT_TRUE(TouchInput::guiConsumedPointer);
  // Cleared by hand, so that the check after the second click cannot pass on the value left by the
  // first.
  TouchInput::guiConsumedPointer = false;
  ClickInNextFrame(player_, {400, 120});
  EXPECT_EQ(heard, (std::vector<std::string>{"on isOn=true", "off isOn=false"}));
  EXPECT_TRUE(TouchInput::guiConsumedPointer);
}

TEST_F(ToggleClicks, AHandlerWriteBackStandsAndRaisesNothingMore) {
  int raised = 0;
  toggle_->Changed.Add(engine::Delegate<bool>(this, [&](bool) {
    ++raised;
    toggle_->isOn = false;  // the option could not be applied
  }));
  ClickInNextFrame(player_, {400, 120});
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(toggle_->isOn);
  // isOn now differs from what the click produced; further draws must not take that difference for
  // another change.
  player_.StepFrames(2);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(toggle_->isOn);
}

TEST_F(ToggleClicks, WritingIsOnFromOutsideRaisesNothingAndShowsAtTheNextDraw) {
  int raised = 0;
  toggle_->Changed.Add(engine::Delegate<bool>(this, [&](bool) { ++raised; }));
  // isOn is a plain field, so the write itself can notify nobody; the Step shows that drawing the
  // new value does not raise Changed either.
  toggle_->isOn = true;
  player_.Step();
  EXPECT_EQ(raised, 0);
  const auto toggles = GuiDrawList::Last().OfKind(GuiDrawKind::Toggle);
  ASSERT_EQ(toggles.size(), 1u);
  EXPECT_TRUE(toggles[0].on);
  EXPECT_TRUE(guitest::RectNear(toggles[0].rect, Rect(0, 100, 800, 50)));
}

TEST(GuiToggleRule, FollowsTheReturnedValueInBothDirections) {
  engine::Player player;
  // This test does not use the fixture, so it resets the static TouchInput state itself, here and
  // again at the end.
  TouchInput::ResetState();
  GuiToggle toggle(0.0f, "T", true, StyleWithBackground(4, 10));
  std::vector<bool> heard;
  toggle.Changed.Add(engine::Delegate<bool>(&heard, [&](bool on) { heard.push_back(on); }));
  // ApplyShown gets the value a drawn toggle would return, so the rule can be tested without a
  // click. true equals the current isOn and does nothing; false differs, so it updates the value,
  // raises the event and takes the pointer.
  toggle.ApplyShown(true);  // no change
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(TouchInput::guiConsumedPointer);
  toggle.ApplyShown(false);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_FALSE(toggle.isOn);
  EXPECT_FALSE(toggle.lastShown);
  EXPECT_TRUE(TouchInput::guiConsumedPointer);
  TouchInput::ResetState();
}

class ButtonClicks : public GuiElementsTest {
 protected:
  // The button covers x 100 to 300 and y 100 to 160.
  void SetUp() override {
    GuiElementsTest::SetUp();
    button_ =
        std::make_unique<GuiButton>(Rect(100, 100, 200, 60), StyleWithBackground(4, 60), "Done");
    DrawEachPass([this] { button_->Draw(); });
    player_.Step();
  }
  std::unique_ptr<GuiButton> button_;
};

TEST_F(ButtonClicks, ClickWithoutAHandlerLeavesTheFlagAlone) {
  ClickInNextFrame(player_, {150, 120});
  EXPECT_FALSE(TouchInput::guiConsumedPointer);
}

TEST_F(ButtonClicks, ClickRunsTheHandlerBeforeTakingThePointer) {
  std::vector<bool> flagSeenByHandler;
  // The handler stores the flag as it finds it: false proves that the flag is set after the
  // handler returns, not before.
  button_->Clicked.Add(engine::Delegate<>(
      this, [&] { flagSeenByHandler.push_back(TouchInput::guiConsumedPointer); }));
  ClickInNextFrame(player_, {150, 120});
  EXPECT_EQ(flagSeenByHandler, std::vector<bool>{false});
  EXPECT_TRUE(TouchInput::guiConsumedPointer);
}

TEST_F(ButtonClicks, PressOutsideTheButtonIsNoClick) {
  int clicks = 0;
  button_->Clicked.Add(engine::Delegate<>(this, [&] { ++clicks; }));
  // x 350 is past the right edge at 100 + 200 = 300, while y 120 is within the button's height.
  ClickInNextFrame(player_, {350, 120});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(TouchInput::guiConsumedPointer);
}

TEST_F(GuiElementsTest, BackdropTakesEveryPressAndReleaseWhereverItLands) {
  player_.SetScreen(640, 1136, 326.0f);
  GuiBackdrop backdrop;  // no project: no texture, the box is still drawn
  EXPECT_FALSE(backdrop.style.normal.background);
  EXPECT_EQ(backdrop.screenRect, Rect(0, 0, 640, 1136));
  DrawEachPass([&] { backdrop.Draw(); });
  player_.Step();
  EXPECT_FALSE(TouchInput::guiConsumedPointer);
  ASSERT_EQ(GuiDrawList::Last().OfKind(GuiDrawKind::Box).size(), 1u);

  // The press is near one corner and the release near the opposite one, since position must not
  // matter.
  player_.QueueMouseDown({5, 5});
  player_.Step();
  EXPECT_TRUE(TouchInput::guiConsumedPointer);
  // Cleared by hand so that the frame in which the button is merely held would show if it set the
  // flag.
  TouchInput::guiConsumedPointer = false;
  player_.Step();  // held, neither down nor up
  EXPECT_FALSE(TouchInput::guiConsumedPointer);
  player_.QueueMouseUp({600, 1100});
  player_.Step();
  EXPECT_TRUE(TouchInput::guiConsumedPointer);
}

TEST_F(GuiElementsTest, BackdropKeepsTheScreenSizeOfItsConstruction) {
  player_.SetScreen(640, 1136, 326.0f);
  GuiBackdrop backdrop;
  // After the turn the box is still 640 wide on a screen of 1136, leaving 496 pixels at the right
  // uncovered. A menu that must cover a turned screen needs a new backdrop.
  player_.SetScreen(1136, 640, 326.0f);
  DrawEachPass([&] { backdrop.Draw(); });
  player_.Step();
  const auto boxes = GuiDrawList::Last().OfKind(GuiDrawKind::Box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rect, Rect(0, 0, 640, 1136));
}

TEST(GuiBackdropResource, UsesTheBackdropTextureOfTheProject) {
  engine::PlayerOptions options;
  // The texture is loaded from the project when the backdrop is constructed, so the path must be
  // in the options before the player is made.
  options.projectPath = guitest::DemoProject();
  engine::Player player(options);
  GuiBackdrop backdrop;
  ASSERT_TRUE(backdrop.style.normal.background);
  EXPECT_EQ(backdrop.style.normal.background->resourcePath(), GuiBackdrop::kTexturePath);
}

}  // namespace
}  // namespace viewer
