// The information panel: scale, the skin and font table, the geometry of
// its header, body and close button, and the close event.

#include "gui/info_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "gui_rig.h"
#include "platform/engine/core/player.h"
#include "platform/engine/gui/font.h"
#include "platform/engine/gui/gui.h"
#include "platform/engine/gui/gui_draw_list.h"
#include "platform/engine/gui/gui_skin.h"
#include "platform/engine/resources/resources.h"

namespace viewer {
namespace {

using engine::GuiDrawKind;
using engine::GuiDrawList;
using engine::Rect;

// Runs the information panel in a player on the demo project and reads back what it drew. The
// usual path is to make the player, call Load, hand Draw to a probe, Step, and then inspect
// GuiDrawList::Last() or the panel's fields. The player comes first because Load and Scale take no
// arguments and depend on the running engine for screen, density and resources. Load settles the
// skin, fonts and backdrop, while Draw works out the header, body and button geometry when it
// runs. The drawing tests share a fixture that holds the player, the panel and a visibility flag.
std::unique_ptr<engine::Player> DemoPlayer(int w, int h, float dpi) {
  engine::PlayerOptions options;
  options.projectPath = guitest::DemoProject();
  options.screenWidth = w;
  options.screenHeight = h;
  options.dpi = dpi;
  return std::make_unique<engine::Player>(options);
}

// The skin checks compare pointers, which works because Load hands back the same object for a path
// that the panel has already loaded.
engine::GUISkin* Skin(const char* path) {
  return engine::Resources::Load<engine::GUISkin>(path);
}
engine::Font* FontAt(const char* path) {
  return engine::Resources::Load<engine::Font>(path);
}

// The expected scale is min(w, h) / 480, whichever way the screen is turned: 640 x 1136 and 1136 x
// 640 both give 1.333.
struct ScaleCase {
  int w;
  int h;
  float scale;
};

class InfoPanelScale : public testing::TestWithParam<ScaleCase> {};

// The Step is needed because Draw, not Load, moves headerHeight from its start value of 80. At
// 1536 x 2048 the scale is 1536 / 480 = 3.2 and the header 80 * 3.2 = 256. The probe holds the
// panel by reference, so no pass may run once the panel has left scope.
TEST_P(InfoPanelScale, IsTheShorterSideOver480AndSizesTheHeader) {
  const ScaleCase& c = GetParam();
  auto player = DemoPlayer(c.w, c.h, 326.0f);
  EXPECT_FLOAT_EQ(InfoPanel::Scale(), c.scale);
  InfoPanel panel;
  panel.Load();
  guitest::DrawEachPass([&] { panel.Draw(true); });
  player->Step();
  EXPECT_FLOAT_EQ(panel.headerHeight, 80.0f * c.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, InfoPanelScale,
    testing::Values(ScaleCase{640, 1136, 640.0f / 480.0f},  // header about 106.7
                    ScaleCase{1536, 2048, 3.2f},            // header 256
                    ScaleCase{600, 600, 1.25f},             // a square uses its side
                    ScaleCase{1136, 640, 640.0f / 480.0f}, ScaleCase{480, 800, 1.0f}));

// The name becomes the test's suffix, so it must be unique in the table and use characters that
// googletest accepts.
struct SkinCase {
  const char* name;
  int w;
  int h;
  float dpi;
  const char* skin;
  const char* labelFont;
  const char* styleFont;  // header and button
};

class InfoPanelSkinTable : public testing::TestWithParam<SkinCase> {};

// Label and style fonts are checked separately because they can differ within one row: low density
// pairs kSmallTextFontPath with kTextFontPath.
TEST_P(InfoPanelSkinTable, ChoosesSkinAndFontsOnceAtLoad) {
  const SkinCase& c = GetParam();
  auto player = DemoPlayer(c.w, c.h, c.dpi);
  InfoPanel panel;
  panel.Load();
  ASSERT_TRUE(panel.textSkin);
  EXPECT_EQ(panel.textSkin.raw(), Skin(c.skin)) << panel.textSkin->name();
  EXPECT_EQ(panel.textSkin->label.font.raw(), FontAt(c.labelFont));
  EXPECT_EQ(panel.headerStyle.font.raw(), FontAt(c.styleFont));
  EXPECT_EQ(panel.buttonStyle.font.raw(), FontAt(c.styleFont));
}

// An ordered comparison with NaN is false, so this density passes neither the 300 nor the 260
// bound and ends in the low-density row, as zero does.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Both density bounds are exclusive: 300 is still medium and 260 already low. A height above 1500
// then overrides the density, so 1000 x 1501 gives the same row at 326 and at 100 dpi. Width does
// not count for that bound: 1848 x 1200 stays with the low-density skin.
INSTANTIATE_TEST_SUITE_P(
    Screens, InfoPanelSkinTable,
    testing::Values(
        SkinCase{"HighDensity", 640, 1136, 326.0f, InfoPanel::kHighDensitySkinPath,
                 InfoPanel::kTextFontPath, InfoPanel::kHeadingFontPath},
        SkinCase{"Exactly300IsMedium", 640, 1136, 300.0f, InfoPanel::kMediumDensitySkinPath,
                 InfoPanel::kTextFontPath, InfoPanel::kHeadingFontPath},
        SkinCase{"JustAbove260IsMedium", 640, 1136, 260.5f, InfoPanel::kMediumDensitySkinPath,
                 InfoPanel::kTextFontPath, InfoPanel::kHeadingFontPath},
        SkinCase{"Exactly260FallsToTheSizeRows", 640, 1136, 260.0f, InfoPanel::kLowDensitySkinPath,
                 InfoPanel::kSmallTextFontPath, InfoPanel::kTextFontPath},
        SkinCase{"ZeroDensity", 640, 1136, 0.0f, InfoPanel::kLowDensitySkinPath,
                 InfoPanel::kSmallTextFontPath, InfoPanel::kTextFontPath},
        SkinCase{"NaNDensity", 640, 1136, kNaN, InfoPanel::kLowDensitySkinPath,
                 InfoPanel::kSmallTextFontPath, InfoPanel::kTextFontPath},
        // 1848 high is also past 1500, so the large-screen choice replaces the high-density one.
        SkinCase{"PortraitTablet1200x1848", 1200, 1848, 160.0f, InfoPanel::kLargeScreenSkinPath,
                 InfoPanel::kLargeScreenFontPath, InfoPanel::kLargeScreenFontPath},
        SkinCase{"Landscape1848x1200", 1848, 1200, 160.0f, InfoPanel::kLowDensitySkinPath,
                 InfoPanel::kSmallTextFontPath, InfoPanel::kTextFontPath},
        SkinCase{"Exactly1500HighKeepsTheDensityChoice", 1000, 1500, 326.0f,
                 InfoPanel::kHighDensitySkinPath, InfoPanel::kTextFontPath,
                 InfoPanel::kHeadingFontPath},
        SkinCase{"Above1500HighTakesTheLargeScreen", 1000, 1501, 326.0f,
                 InfoPanel::kLargeScreenSkinPath, InfoPanel::kLargeScreenFontPath,
                 InfoPanel::kLargeScreenFontPath},
        SkinCase{"Above1500HighAtLowDensity", 1000, 1501, 100.0f, InfoPanel::kLargeScreenSkinPath,
                 InfoPanel::kLargeScreenFontPath, InfoPanel::kLargeScreenFontPath}),
    [](const testing::TestParamInfo<SkinCase>& info) { return std::string(info.param.name); });

// At 100 dpi the density alone would pick the low-density skin, so a font on the high-density skin
// shows that this screen size has its own rule, applied before the height rule.
TEST(InfoPanelSkins, The1200x1848ScreenSetsTheHighDensitySkinBeforeTheLargeScreenReplacesIt) {
  auto player = DemoPlayer(1200, 1848, 100.0f);
  InfoPanel panel;
  panel.Load();
  // The first choice changed the loaded high-density skin for the rest of the run.
  EXPECT_EQ(Skin(InfoPanel::kHighDensitySkinPath)->label.font.raw(),
            FontAt(InfoPanel::kTextFontPath));
  // Still without a label font, so the low-density choice did not run; it would have set the small
  // text font here.
  EXPECT_FALSE(Skin(InfoPanel::kLowDensitySkinPath)->label.font);
  EXPECT_EQ(panel.textSkin.raw(), Skin(InfoPanel::kLargeScreenSkinPath));
}

TEST(InfoPanelStyles, HeaderIsMiddleLeftAndTheButtonWhiteAndCentred) {
  auto player = DemoPlayer(640, 1136, 326.0f);
  InfoPanel panel;
  panel.Load();
  EXPECT_EQ(panel.headerStyle.alignment, engine::TextAnchor::MiddleLeft);
  EXPECT_EQ(panel.buttonStyle.alignment, engine::TextAnchor::MiddleCenter);
  EXPECT_EQ(panel.buttonStyle.normal.textColor, engine::Color(1, 1, 1, 1));
  EXPECT_EQ(panel.headerStyle.normal.textColor, engine::GUIStyle().normal.textColor);  // not set
  EXPECT_FALSE(panel.headerStyle.wordWrap);
  EXPECT_EQ(panel.headerStyle.fontSize, 0);
  ASSERT_TRUE(panel.infoText);
  EXPECT_FALSE(panel.infoText->text().empty());
  ASSERT_TRUE(panel.headerStyle.normal.background);
  ASSERT_TRUE(panel.buttonStyle.normal.background);
  // This image height is the button's unscaled height. The drawing test below expects 60 * s,
  // which is 80 pixels on a 640 x 1136 screen.
  EXPECT_EQ(panel.buttonStyle.normal.background->height(), 60);
}

// Each test calls Start itself, because the screen size and density must be known before Load.
class InfoPanelDraw : public guitest::GuiTest {
 protected:
  // The probe reads panel_ and visible_ through this in each pass, so a test can change the flag
  // between steps without registering a new probe.
  void Start(int w, int h, float dpi = 326.0f) {
    player_ = DemoPlayer(w, h, dpi);
    panel_ = std::make_unique<InfoPanel>();
    panel_->title = "About";
    panel_->Load();
    guitest::DrawEachPass([this] { panel_->Draw(visible_); });
  }
  // The panel goes while its player still exists, and both go before the base class does its own
  // cleanup. Left to the member destructors, they would outlive that cleanup.
  void TearDown() override {
    panel_.reset();
    player_.reset();
    GuiTest::TearDown();
  }
  std::unique_ptr<engine::Player> player_;
  std::unique_ptr<InfoPanel> panel_;
  bool visible_ = true;
};

TEST_F(InfoPanelDraw, DrawsBackdropHeaderTitleBodyAndButtonInOrder) {
  Start(640, 1136);
  player_->Step();
  const float s = 640.0f / 480.0f;
  const GuiDrawList& list = GuiDrawList::Last();
  ASSERT_GE(list.size(), 5u);
  const auto boxes = list.OfKind(GuiDrawKind::Box);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].rect, Rect(0, 0, 640, 1136));  // backdrop
  EXPECT_EQ(boxes[1].rect, Rect(0, 0, 640, 80 * s));
  EXPECT_EQ(boxes[1].text, "");
  EXPECT_EQ(boxes[2].rect, Rect(20 * s, 0, 640, 80 * s));
  EXPECT_EQ(boxes[2].text, "About");
  EXPECT_EQ(boxes[2].texture.raw(), boxes[1].texture.raw());  // the header image a second time

  const engine::GuiDrawCommand* body = list.Find(GuiDrawKind::Label, panel_->infoText->text());
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->font.raw(), FontAt(InfoPanel::kTextFontPath));

  // Here bh is 80 and the footer 80 + 26.67 = 106.67. The view starts at 106.67 + 6.67 = 113.33
  // and is 1136 - 106.67 - 106.67 = 922.67 high, so it would end at 1036; the clip stops it at
  // 1029.33, where the footer begins.
  const float bh = 60 * s;
  const float footer = bh + 20 * s;
  EXPECT_FLOAT_EQ(panel_->footerHeight, footer);
  const auto views = list.OfKind(GuiDrawKind::ScrollView);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_FLOAT_EQ(views[0].rect.x, 20 * s);
  EXPECT_FLOAT_EQ(views[0].rect.y, 80 * s + 5 * s);
  EXPECT_FLOAT_EQ(views[0].rect.width, 640 - 20 * s);
  EXPECT_FLOAT_EQ(views[0].rect.height, 1136 - footer - 80 * s);
  // The area is 5 s lower than the view, which it clips.
  EXPECT_FLOAT_EQ(views[0].clip.y + views[0].clip.height, 1136 - footer);

  const auto buttons = list.OfKind(GuiDrawKind::Button);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].text, InfoPanel::kCloseCaption);
  // The button is 640 / 1.5 = 426.67 wide and centred, so x is 320 - 213.33 = 106.67.
  EXPECT_FLOAT_EQ(buttons[0].rect.x, 320 - (640 / 1.5f) / 2);
  EXPECT_FLOAT_EQ(buttons[0].rect.y, 1136 - footer + 10 * s);
  EXPECT_FLOAT_EQ(buttons[0].rect.width, 640 / 1.5f);
  EXPECT_FLOAT_EQ(buttons[0].rect.height, bh);
  EXPECT_EQ(list.commands().back().kind, GuiDrawKind::Button);
  EXPECT_EQ(engine::GUI::skin(), panel_->textSkin.raw());  // left in force
}

// 641 / 2 is 320 in integer arithmetic, so x is 320 - 213.67 = 106.33; a float half of 320.5 would
// give 106.83.
TEST_F(InfoPanelDraw, ButtonXOnAnOddWidthHalvesTheIntegerWidth) {
  Start(641, 1136);
  player_->Step();
  const auto buttons = GuiDrawList::Last().OfKind(GuiDrawKind::Button);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_FLOAT_EQ(buttons[0].rect.x, 320.0f - (641.0f / 1.5f) / 2.0f);
}

// The backdrop keeps the rectangle it had at Load. The shorter side is 640 both times, so the
// header's height stays at 106.67 and just its width changes.
TEST_F(InfoPanelDraw, GeometryFollowsTheScreenAtEveryDrawButTheBackdropDoesNot) {
  Start(640, 1136);
  player_->Step();
  player_->SetScreen(1136, 640, 326.0f);
  player_->Step();
  const auto boxes = GuiDrawList::Last().OfKind(GuiDrawKind::Box);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].rect, Rect(0, 0, 640, 1136));
  EXPECT_EQ(boxes[1].rect, Rect(0, 0, 1136, 80 * (640.0f / 480.0f)));
}

TEST_F(InfoPanelDraw, DrawFalseDrawsAndRaisesNothing) {
  Start(640, 1136);
  visible_ = false;
  int closed = 0;
  panel_->Closed.Add(engine::Delegate<>(this, [&] { ++closed; }));
  player_->Step();
  // This point lies where the visible button would be, x 106.67 to 533.33 and y 1042.67 to
  // 1122.67, so a hidden panel that still handled input would be noticed.
  guitest::ClickInNextFrame(*player_, {320, 1080});
  EXPECT_TRUE(GuiDrawList::Last().empty());
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(TouchInput::guiConsumedPointer);
  EXPECT_FLOAT_EQ(panel_->headerHeight, 80.0f);  // start values until the first draw
  EXPECT_FLOAT_EQ(panel_->footerHeight, 80.0f);
}

// The first Step is needed to get a button rectangle to aim at.
TEST_F(InfoPanelDraw, CloseButtonRaisesClosedAndTheBackdropTakesThePointer) {
  Start(640, 1136);
  int closed = 0;
  panel_->Closed.Add(engine::Delegate<>(this, [&] { ++closed; }));
  player_->Step();
  const Rect button = GuiDrawList::Last().OfKind(GuiDrawKind::Button).at(0).rect;
  guitest::ClickInNextFrame(*player_, {button.x + 10, button.y + 10});
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(TouchInput::guiConsumedPointer);
  // Cleared by hand so that the next check proves the second click was taken too, not just the
  // first.
  TouchInput::guiConsumedPointer = false;
  guitest::ClickInNextFrame(*player_, {320, 500});  // the body: no close, still taken
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(TouchInput::guiConsumedPointer);
}

TEST_F(InfoPanelDraw, CloseWithoutSubscribersTakesTheClickAndChangesNothingElse) {
  Start(640, 1136);
  player_->Step();
  const Rect button = GuiDrawList::Last().OfKind(GuiDrawKind::Button).at(0).rect;
  // Drops what was logged during loading and the first pass, so the log check covers the click
  // alone.
  player_->ClearLog();
  guitest::ClickInNextFrame(*player_, {button.x + 10, button.y + 10});
  EXPECT_TRUE(TouchInput::guiConsumedPointer);
  EXPECT_TRUE(player_->log().empty());
  // The panel goes only when its owner stops drawing it.
  player_->Step();
  ASSERT_EQ(GuiDrawList::Last().OfKind(GuiDrawKind::Button).size(), 1u);
  EXPECT_EQ(GuiDrawList::Last().OfKind(GuiDrawKind::Button)[0].rect, button);
}

// The position is kept in the panel, and passes with Draw(false) leave it as it was.
TEST_F(InfoPanelDraw, ScrollPositionSurvivesHidingAndShowingAgain) {
  Start(480, 400, 160.0f);  // header 80, footer 80: a 240-pixel view, shorter than the text
  player_->Step();
  panel_->scrollPosition = engine::Vector2(0, 30);
  // Two drawn frames show that the view accepts an offset of 30 and does not pull it back, before
  // hiding is tried.
  player_->StepFrames(2);
  EXPECT_EQ(panel_->scrollPosition, engine::Vector2(0, 30));
  visible_ = false;
  player_->StepFrames(3);
  visible_ = true;
  player_->Step();
  EXPECT_EQ(panel_->scrollPosition, engine::Vector2(0, 30));
  const engine::GuiDrawCommand* body =
      GuiDrawList::Last().Find(GuiDrawKind::Label, panel_->infoText->text());
  ASSERT_NE(body, nullptr);
  EXPECT_LT(body->rect.y, 80 + 5);  // scrolled up past the top of the view
}

// A default player has no project, so the info text and skin are null after Load. Draw must cope
// with both and still offer the close button, with the default GUI skin in force.
TEST(InfoPanelMissingResources, LoadsAndDrawsWithoutAProject) {
  engine::Player player;
  InfoPanel panel;
  panel.Load();
  EXPECT_FALSE(panel.infoText);
  EXPECT_FALSE(panel.textSkin);
  guitest::DrawEachPass([&] { panel.Draw(true); });
  player.Step();
  EXPECT_EQ(GuiDrawList::Last().OfKind(GuiDrawKind::Button).size(), 1u);
  EXPECT_EQ(engine::GUI::skin(), engine::GUISkin::Default());
}

}  // namespace
}  // namespace viewer
