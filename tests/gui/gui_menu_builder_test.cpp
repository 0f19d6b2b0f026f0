// The menu builder: its styles and fonts, the layout cursor, and the order in
// which it draws, on the demo project's menu textures (title 96, item and
// check rows 80, header 64 pixels high).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gui/gui_backdrop.h"
#include "gui/gui_menu_builder.h"
#include "gui_rig.h"
#include "platform/engine/gui/font.h"
#include "platform/engine/gui/gui_draw_list.h"
#include "platform/engine/core/player.h"
#include "platform/engine/resources/resources.h"
#include "platform/engine/render/texture.h"

namespace viewer {
namespace {

using engine::GuiDrawKind;
using engine::GuiDrawList;
using engine::Rect;
using engine::TextAnchor;
using guitest::DrawEachPass;

// Heights of the background textures, which the builder uses as layout units. On the 800-wide
// screens used with them below, a unit is also one pixel.
constexpr float kTitleHeight = 96.0f;
constexpr float kRowHeight = 80.0f;

// Options for a player whose screen is right from its construction. Without a project the path
// keeps its default, and the menu textures and fonts are not found.
engine::PlayerOptions Screen(int width, int height, float dpi, bool withProject = true) {
  engine::PlayerOptions o;
  o.screenWidth = width;
  o.screenHeight = height;
  o.dpi = dpi;
  if (withProject) o.projectPath = guitest::DemoProject();
  return o;
}

// The tests compare the resulting pointers, so they rely on Load giving the same object when a
// path is asked for again.
engine::Texture2D* Texture(const char* path) {
  return engine::Resources::Load<engine::Texture2D>(path);
}

// Holds no player, because the tests need different screens. Each test makes its player before the
// builder, whose constructor already reads the screen size and loads textures and the font.
class GuiMenuBuilderTest : public guitest::GuiTest {};

TEST_F(GuiMenuBuilderTest, NewBuilderHoldsOnlyTheBackdropAndDrawsIt) {
  engine::Player player(Screen(640, 1136, 326.0f));
  GuiMenuBuilder builder;
  ASSERT_EQ(builder.elements.size(), 1u);
  // The cast gives null if the element is of another type, so this checks the kind of element and
  // not just that there is one.
  EXPECT_NE(dynamic_cast<GuiBackdrop*>(builder.elements[0].get()), nullptr);
  EXPECT_EQ(builder.cursor, 0.0f);

  DrawEachPass([&] { builder.DrawAll(); });
  player.Step();
  ASSERT_EQ(GuiDrawList::Last().size(), 1u);
  EXPECT_EQ(GuiDrawList::Last()[0].kind, GuiDrawKind::Box);
  EXPECT_EQ(GuiDrawList::Last()[0].rect, Rect(0, 0, 640, 1136));
}

TEST_F(GuiMenuBuilderTest, StylesTakeTheirTexturesAlignmentsAndOffsets) {
  engine::Player player(Screen(800, 1280, 326.0f));
  GuiMenuBuilder b;
  // The style is held by reference, so the builder must outlive the table.
  struct Expect {
    const char* name;
    const engine::GUIStyle& style;
    const char* normal;
    const char* pressedAndOn;  // nullptr: no active or on-normal background
    TextAnchor alignment;
    float offsetX;
  };
  // The offsets are fractions of the screen width: 0.04 * 800 = 32 for the title and 0.08 * 800 =
  // 64 for the rows. The button has none, as an offset would push its centred text aside.
  const std::vector<Expect> table = {
      {"title", b.titleStyle, "menu/title", nullptr, TextAnchor::MiddleLeft, 32.0f},
      {"item", b.itemStyle, "menu/item", "menu/item", TextAnchor::MiddleLeft, 64.0f},
      {"check", b.checkStyle, "menu/check-off", "menu/check-on", TextAnchor::MiddleLeft, 64.0f},
      {"option", b.optionStyle, "menu/item", "menu/option-on", TextAnchor::MiddleLeft, 64.0f},
      {"header", b.headerStyle, "menu/header", nullptr, TextAnchor::MiddleLeft, 64.0f},
      {"button", b.buttonStyle, "menu/button", "menu/button-pressed", TextAnchor::MiddleCenter,
       0.0f},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(e.name);
    // Without this check a missing texture would make both sides of the next comparison null, and
    // it would pass.
    ASSERT_NE(Texture(e.normal), nullptr);
    EXPECT_EQ(e.style.normal.background.lock(), Texture(e.normal));
    EXPECT_EQ(e.style.active.background.lock(), e.pressedAndOn ? Texture(e.pressedAndOn) : nullptr);
    EXPECT_EQ(e.style.onNormal.background.lock(),
              e.pressedAndOn ? Texture(e.pressedAndOn) : nullptr);
    EXPECT_EQ(e.style.alignment, e.alignment);
    EXPECT_EQ(e.style.contentOffset.x, e.offsetX);
    EXPECT_EQ(e.style.contentOffset.y, 0.0f);
    // Nothing else is set: the engine's defaults stay.
    EXPECT_EQ(e.style.fontSize, 0);
    EXPECT_EQ(e.style.normal.textColor, engine::Color::black());
    EXPECT_FALSE(e.style.wordWrap);
  }
}

TEST_F(GuiMenuBuilderTest, ContentOffsetsArePixelsFixedAtConstruction) {
  engine::Player player(Screen(640, 1136, 326.0f));
  GuiMenuBuilder builder;
  // 0.04 * 640 = 25.6 and 0.08 * 640 = 51.2. Were the offsets worked out anew after the width
  // doubles to 1280, they would be 51.2 and 102.4; the unchanged values show that they are not.
  EXPECT_FLOAT_EQ(builder.titleStyle.contentOffset.x, 25.6f);
  EXPECT_FLOAT_EQ(builder.checkStyle.contentOffset.x, 51.2f);
  player.SetScreen(1280, 2272, 326.0f);
  EXPECT_FLOAT_EQ(builder.titleStyle.contentOffset.x, 25.6f);
  EXPECT_FLOAT_EQ(builder.checkStyle.contentOffset.x, 51.2f);
}

// One screen and the resource path of the font expected for it; name becomes part of the test's
// name.
struct FontCase {
  const char* name;
  int width;
  int height;
  float dpi;
  const char* font;
};

class GuiMenuBuilderFont : public guitest::GuiTest, public testing::WithParamInterface<FontCase> {};

// Height is looked at first: a 2048-high screen gets the tall font at 132 and at 264 dpi alike.
// Otherwise density decides. The limits fall on different sides: a height of 1500 is not yet tall,
// while 170 dpi is already dense.
TEST_P(GuiMenuBuilderFont, ChoosesTheFontByScreenHeightThenDensity) {
  const FontCase& c = GetParam();
  engine::Player player(Screen(c.width, c.height, c.dpi));
  engine::Font* expected = engine::Resources::Load<engine::Font>(c.font);
  // Must not be null, or a builder that found no font would compare equal to it.
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(GuiMenuBuilder::LoadFont(), expected);
  GuiMenuBuilder builder;
  for (const engine::GUIStyle* s :
       {&builder.titleStyle, &builder.itemStyle, &builder.checkStyle, &builder.optionStyle,
        &builder.headerStyle, &builder.buttonStyle}) {
    EXPECT_EQ(s->font.lock(), expected);
  }
}

// The last case fixes how density is compared. Any ordering test against NaN is false, so a check
// for "below the limit" fails and leaves the dense font, whereas a check for "at or above" would
// choose the other one. A density of 0 is simply below the limit.
INSTANTIATE_TEST_SUITE_P(
    Screens, GuiMenuBuilderFont,
    testing::Values(
        FontCase{"Dense", 640, 1136, 326.0f, GuiMenuBuilder::kDenseScreenFontPath},
        FontCase{"TallAtLowDensity", 1536, 2048, 132.0f, GuiMenuBuilder::kTallScreenFontPath},
        FontCase{"TallAtHighDensity", 1536, 2048, 264.0f, GuiMenuBuilder::kTallScreenFontPath},
        FontCase{"Other", 768, 1024, 132.0f, GuiMenuBuilder::kOtherScreenFontPath},
        FontCase{"ExactlyAtBothLimits", 1125, 1500, 170.0f, GuiMenuBuilder::kDenseScreenFontPath},
        FontCase{"JustBelowTheDensity", 768, 1024, 169.9f, GuiMenuBuilder::kOtherScreenFontPath},
        FontCase{"DensityUnknown", 768, 1024, 0.0f, GuiMenuBuilder::kOtherScreenFontPath},
        FontCase{"DensityNotANumber", 768, 1024, std::numeric_limits<float>::quiet_NaN(),
                 GuiMenuBuilder::kDenseScreenFontPath}),
    [](const testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

TEST_F(GuiMenuBuilderTest, CursorMovesByEachRowsBackgroundHeight) {
  engine::Player player(Screen(800, 1280, 326.0f));
  GuiMenuBuilder builder;
  // The Add methods return plain pointers to elements held in builder.elements, so they are for
  // use while the builder lives.
  GuiLabel* title = builder.AddTitle("Options");
  EXPECT_EQ(builder.cursor, kTitleHeight);
  builder.AddSpace(2.0f);
  GuiToggle* toggle = builder.AddToggle("Flash", true);
  // rect.y is a fraction of the width; times 800 it gives the toggle's top, 96 + 2 = 98. The
  // cursor then goes to 178 after the toggle and to 242 after the header.
  EXPECT_FLOAT_EQ(toggle->rect.y * 800.0f, kTitleHeight + 2.0f);
  EXPECT_EQ(builder.cursor, kTitleHeight + 2.0f + kRowHeight);
  GuiLabel* header = builder.AddHeader("Camera");
  EXPECT_EQ(builder.cursor, kTitleHeight + 2.0f + kRowHeight + 64.0f);

  EXPECT_EQ(title->style.normal.background.lock(), Texture("menu/title"));
  EXPECT_TRUE(toggle->isOn);
  EXPECT_EQ(toggle->style.normal.background.lock(), Texture("menu/check-off"));
  EXPECT_EQ(header->style.normal.background.lock(), Texture("menu/header"));
  // Elements are appended behind the backdrop in the order added.
  ASSERT_EQ(builder.elements.size(), 4u);
  EXPECT_EQ(builder.elements[1].get(), title);
  EXPECT_EQ(builder.elements[2].get(), toggle);
  EXPECT_EQ(builder.elements[3].get(), header);
}

TEST_F(GuiMenuBuilderTest, PlainToggleStartsOffInTheItemStyle) {
  engine::Player player(Screen(800, 1280, 326.0f));
  GuiMenuBuilder builder;
  // Without the second argument the toggle gets the item style. That style has the same texture
  // for off and on, so the background does not show the state.
  GuiToggle* item = builder.AddToggle("About");
  EXPECT_FALSE(item->isOn);
  EXPECT_EQ(item->style.normal.background.lock(), Texture("menu/item"));
  EXPECT_EQ(item->style.onNormal.background.lock(), Texture("menu/item"));
  EXPECT_EQ(builder.cursor, kRowHeight);
}

TEST_F(GuiMenuBuilderTest, RadioGroupSetsTheCursorToItsEnd) {
  engine::Player player(Screen(800, 1280, 326.0f));
  GuiMenuBuilder builder;
  builder.AddSpace(100.0f);
  GuiRadioGroup* group = builder.AddRadioGroup({"Front", "Back"}, 1);
  // Each option row and its gap of 2 units.
  EXPECT_EQ(builder.cursor, 100.0f + 2.0f * (kRowHeight + 2.0f));
  ASSERT_EQ(group->optionCount(), 2);
  EXPECT_TRUE(group->optionOn[1]);
  for (const engine::GUIStyle& s : group->optionStyles) {
    EXPECT_EQ(s.normal.background.lock(), Texture("menu/item"));
    EXPECT_EQ(s.onNormal.background.lock(), Texture("menu/option-on"));
  }
}

TEST_F(GuiMenuBuilderTest, RadioGroupWithAnInvalidSelectionIsRefused) {
  engine::Player player(Screen(800, 1280, 326.0f));
  GuiMenuBuilder builder;
  // The valid selections are 0 and 1. The throw must leave the builder as it was, with no
  // half-added group and no moved cursor, as the next two checks show.
  EXPECT_THROW(builder.AddRadioGroup({"Front", "Back"}, 2), std::invalid_argument);
  EXPECT_EQ(builder.elements.size(), 1u);
  EXPECT_EQ(builder.cursor, 0.0f);
}

TEST_F(GuiMenuBuilderTest, ButtonLeavesTheCursorAndDrawsAfterEarlierRows) {
  engine::Player player(Screen(800, 1280, 326.0f));
  GuiMenuBuilder builder;
  builder.AddTitle("Options");
  const float before = builder.cursor;
  // The button is placed by its own rect near the bottom of the screen, so the toggle added after
  // it still follows directly below the title.
  GuiButton* button = builder.AddButton("Close", Rect(0, 1180, 800, 70));
  EXPECT_EQ(builder.cursor, before);
  EXPECT_EQ(button->screenRect, Rect(0, 1180, 800, 70));
  builder.AddToggle("Flash", false);

  DrawEachPass([&] { builder.DrawAll(); });
  player.Step();
  std::vector<std::string> order;
  for (const engine::GuiDrawCommand& c : GuiDrawList::Last().commands()) order.push_back(c.text);
  // The empty text is the backdrop's box. Close comes before Flash although it is lower on the
  // screen: the draw order is the order of adding, not of position.
  EXPECT_EQ(order, (std::vector<std::string>{"", "Options", "Close", "Flash"}));
}

TEST_F(GuiMenuBuilderTest, RowTextsStartAtTheirOffsetsAndButtonTextIsCentred) {
  engine::Player player(Screen(800, 1280, 326.0f));
  GuiMenuBuilder builder;
  builder.AddTitle("Options");
  builder.AddToggle("Flash", false);
  builder.AddButton("Close", Rect(0, 1180, 800, 70));
  DrawEachPass([&] { builder.DrawAll(); });
  player.Step();

  const GuiDrawList& list = GuiDrawList::Last();
  const engine::GuiDrawCommand* title = list.Find(GuiDrawKind::Label, "Options");
  const engine::GuiDrawCommand* flash = list.Find(GuiDrawKind::Toggle, "Flash");
  const engine::GuiDrawCommand* close = list.Find(GuiDrawKind::Button, "Close");
  // Checked before the pointers are used; the same goes for the line lists, whose first entries
  // are read below.
  ASSERT_TRUE(title && flash && close);
  ASSERT_FALSE(title->lines.empty());
  ASSERT_FALSE(flash->lines.empty());
  ASSERT_FALSE(close->lines.empty());
  EXPECT_FLOAT_EQ(title->lines[0].rect.x, 32.0f);
  EXPECT_FLOAT_EQ(flash->lines[0].rect.x, 64.0f);
  EXPECT_EQ(title->rect, Rect(0, 0, 800, kTitleHeight));
  EXPECT_EQ(flash->rect, Rect(0, kTitleHeight, 800, kRowHeight));
  const Rect line = close->lines[0].rect;
  // The button spans x 0 to 800, so the middle of a centred line is at 400 whatever the width of
  // the text; half a pixel is allowed for.
  EXPECT_NEAR(line.x + line.width / 2.0f, 400.0f, 0.5f);
}

TEST_F(GuiMenuBuilderTest, MissingResourcesLeaveStylesBareAndRowsFlat) {
  engine::Player player(Screen(640, 1136, 326.0f, /*withProject=*/false));
  GuiMenuBuilder builder;
  EXPECT_FALSE(builder.titleStyle.normal.background);
  EXPECT_FALSE(builder.buttonStyle.active.background);
  EXPECT_FALSE(builder.itemStyle.font);  // the engine's default font is used
  builder.AddTitle("Options");
  builder.AddToggle("Flash", false);
  // With no background texture a row has height 0, so the title and the toggle both sit at 0 and
  // the cursor never moves.
  EXPECT_EQ(builder.cursor, 0.0f);

  bool namesTexture = false;
  bool namesFont = false;
  // A missing resource must not pass silently. Both flags are gathered over the whole log because
  // the order of the warnings does not matter; the font named is the dense one, as the screen is
  // 1136 high at 326 dpi.
  for (const engine::LogEntry& e : player.log()) {
    if (e.level != engine::LogLevel::Warning) continue;
    namesTexture |= e.text.find("\"menu/title\"") != std::string::npos;
    namesFont |= e.text.find(GuiMenuBuilder::kDenseScreenFontPath) != std::string::npos;
  }
  EXPECT_TRUE(namesTexture);
  EXPECT_TRUE(namesFont);
}

}  // namespace
}  // namespace viewer
