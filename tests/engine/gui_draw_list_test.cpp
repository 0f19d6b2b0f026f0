// What the repaint pass records: controls, states, backgrounds and text placement.

#include <gtest/gtest.h>

#include <functional>

#include "engine/gui_probe.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/player.h"
#include "platform/engine/gui/gui.h"

namespace engine {
namespace {

// A style with a distinct background in each of its three states.
struct StateStyle {
  // The three textures have the same size, so tests tell the states apart by comparing texture
  // pointers.
  Texture2D* normal = Texture2D::Create(4, 40);
  Texture2D* active = Texture2D::Create(4, 40);
  Texture2D* on = Texture2D::Create(4, 40);
  GUIStyle style;
  StateStyle() {
    style.normal.background = normal;
    style.active.background = active;
    style.onNormal.background = on;
    // Each state also has its own text colour (red, green, blue), so a test can check that colour
    // and background switch together.
    style.normal.textColor = Color(1, 0, 0, 1);
    style.active.textColor = Color(0, 1, 0, 1);
    style.onNormal.textColor = Color(0, 0, 1, 1);
  }
};

// Covers x 100 to 300 and y 100 to 150. The press point (150, 120) used below lies inside it,
// while (10, 10) lies outside.
const Rect kRect(100, 100, 200, 50);

// Counts how often the GUI code runs and compares that with what was recorded. If each pass
// recorded its calls, the second frame's four passes would leave eight commands instead of two.
TEST(GuiDrawList, OnlyTheRepaintPassDraws) {
  Player player;
  GUIStyle style;
  int passes = 0;
  MakeProbe([&](const GuiPass&) {
    ++passes;
    GUI::Box(kRect, "box", style);
    GUI::Button(Rect(0, 0, 50, 50), "button", style);
  });
  player.Step();
  // The point (10, 10) is inside the button, so the second frame handles a real press and release.
  // The two queued events raise its passes from two to four.
  player.QueueMouseDown({10, 10});
  player.QueueMouseUp({10, 10});
  player.Step();
  EXPECT_EQ(passes, 2 + 4);
  const GuiDrawList& list = GuiDrawList::Last();
  // Commands stand in call order, the box before the button, which is why the checks below can use
  // fixed indices.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].kind, GuiDrawKind::Box);
  EXPECT_EQ(list[0].text, "box");
  EXPECT_EQ(list[0].rect, kRect);
  EXPECT_EQ(list[1].kind, GuiDrawKind::Button);
}

// Follows one button through three frames: untouched, held down, and released. State, texture and
// text colour come from the same command each time.
TEST(GuiDrawList, ButtonBackgroundFollowsThePress) {
  Player player;
  StateStyle s;
  MakeProbe([&](const GuiPass&) { GUI::Button(kRect, "OK", s.style); });
  player.Step();
  const GuiDrawCommand* c = GuiDrawList::Last().Find(GuiDrawKind::Button, "OK");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->state, GuiControlState::Normal);
  EXPECT_EQ(c->texture, s.normal);
  EXPECT_EQ(c->textColor, Color(1, 0, 0, 1));

  // No release is queued before the next step, so the button is still held when that frame is
  // repainted.
  player.QueueMouseDown({150, 120});
  player.Step();
  // The command is looked up again after every step, because a repaint refills the command storage
  // and a pointer from the frame before would no longer describe that frame.
  c = GuiDrawList::Last().Find(GuiDrawKind::Button, "OK");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->state, GuiControlState::Active) << "pressed, pointer over it";
  EXPECT_EQ(c->texture, s.active);
  EXPECT_EQ(c->textColor, Color(0, 1, 0, 1));

  player.QueueMouseUp({150, 120});
  player.Step();
  c = GuiDrawList::Last().Find(GuiDrawKind::Button, "OK");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->state, GuiControlState::Normal);
  EXPECT_EQ(c->texture, s.normal);
}

// Only the normal state gets a background here. While pressed, the button must record no
// background at all, rather than fall back to the normal state's texture.
TEST(GuiDrawList, AStateWithoutBackgroundDrawsNone) {
  Player player;
  GUIStyle style;
  style.normal.background = Texture2D::Create(8, 8);
  MakeProbe([&](const GuiPass&) { GUI::Button(kRect, "OK", style); });
  player.Step();
  EXPECT_TRUE(GuiDrawList::Last()[0].hasBackground());
  player.QueueMouseDown({150, 120});
  player.Step();
  EXPECT_EQ(GuiDrawList::Last()[0].state, GuiControlState::Active);
  EXPECT_FALSE(GuiDrawList::Last()[0].hasBackground());
}

// Runs the four combinations of value and press. Being pressed takes precedence over being on:
// "on, pressed" gives Active, not OnNormal.
TEST(GuiDrawList, ToggleStates) {
  struct Case {
    const char* name;
    bool value;
    bool pressed;
    GuiControlState state;
  };
  const Case cases[] = {
      {"off", false, false, GuiControlState::Normal},
      {"on", true, false, GuiControlState::OnNormal},
      {"off, pressed", false, true, GuiControlState::Active},
      {"on, pressed", true, true, GuiControlState::Active},
  };
  // Every case builds its own Player and styles. The pressed cases never queue a release, so
  // sharing one Player would leave the button down for the case after.
  for (const Case& c : cases) {
    Player player;
    StateStyle s;
    // The toggle's return value is ignored and c.value is passed in again on each pass, so the
    // input value stays fixed for the whole case.
    MakeProbe([&](const GuiPass&) { GUI::Toggle(kRect, c.value, "T", s.style); });
    player.Step();
    if (c.pressed) player.QueueMouseDown({150, 120});
    player.Step();
    const GuiDrawCommand* cmd = GuiDrawList::Last().Find(GuiDrawKind::Toggle, "T");
    ASSERT_NE(cmd, nullptr) << c.name;
    EXPECT_EQ(cmd->state, c.state) << c.name;
    // The command carries the value separately from the state, so a pressed toggle that is on has
    // state Active and still reports on as true.
    EXPECT_EQ(cmd->on, c.value) << c.name;
    Texture2D* expected = c.state == GuiControlState::Active     ? s.active
                          : c.state == GuiControlState::OnNormal ? s.on
                                                                 : s.normal;
    EXPECT_EQ(cmd->texture, expected) << c.name;
  }
}

// Checks the nine anchors against positions worked out by hand from the font's own measurements.
// The offset is applied last and moves the text without changing its size.
TEST(GuiDrawList, TextIsPlacedByAlignmentPaddingAndOffset) {
  Player player;
  GUIStyle style;
  style.font = Font::LoadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
  ASSERT_TRUE(style.font);
  style.padding = RectOffset(10, 20, 4, 6);
  style.contentOffset = Vector2(3, -2);
  const Rect rect(100, 200, 400, 100);
  // This is the rect less its padding: x 100 + 10, y 200 + 4, width 400 - 10 - 20 = 370, height
  // 100 - 4 - 6 = 90.
  const Rect content(110, 204, 370, 90);
  const float w = style.font->MeasureWidth("Title", 20);
  const float h = style.font->LineHeight(20);
  MakeProbe([&](const GuiPass&) { GUI::Label(rect, "Title", style); });
  for (int a = 0; a <= 8; ++a) {
    // The probe captures the style by reference, so a new alignment takes effect at the next step
    // without making another probe.
    style.alignment = static_cast<TextAnchor>(a);
    player.Step();
    const GuiDrawList& list = GuiDrawList::Last();
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0].lines.size(), 1u);
    const Rect line = list[0].lines[0].rect;
    // Anchors run row by row, so a % 3 picks the column and a / 3 the row. For a = 5 that is
    // column 2, row 1: right edge, middle height.
    const float xs[] = {content.x, content.x + (content.width - w) / 2, content.xMax() - w};
    const float ys[] = {content.y, content.y + (content.height - h) / 2, content.yMax() - h};
    EXPECT_FLOAT_EQ(line.x, xs[a % 3] + 3) << "alignment " << a;
    EXPECT_FLOAT_EQ(line.y, ys[a / 3] - 2) << "alignment " << a;
    EXPECT_FLOAT_EQ(line.width, w);
    // The style's own fontSize is left at 0, so the size recorded is the 20 the font was loaded
    // with.
    EXPECT_EQ(list[0].fontSize, 20);
    EXPECT_EQ(list[0].font, style.font);
  }
}

TEST(GuiDrawList, ANewStyleHasTheClassicDefaults) {
  GUIStyle s;
  EXPECT_EQ(s.normal.textColor, Color::black());
  EXPECT_EQ(s.onNormal.textColor, Color::black());
  EXPECT_FALSE(s.normal.background);
  EXPECT_EQ(s.alignment, TextAnchor::UpperLeft);
  EXPECT_FALSE(s.wordWrap);
  EXPECT_EQ(s.fontSize, 0);
  EXPECT_EQ(s.contentOffset, Vector2::zero());
  EXPECT_EQ(s.padding, RectOffset());
  // The plain fields above are checked without a Player; the resolved font and size are asked for
  // once one exists.
  Player player;
  EXPECT_EQ(s.ResolvedFont(), Font::Default()) << "no font: the default skin names none";
  // A fontSize of 0 stands for "not set": with no font named either, the size comes out as
  // Font::kDefaultSize.
  EXPECT_EQ(s.ResolvedFontSize(), Font::kDefaultSize);
}

// Draws the same two controls under the default skin and then under a custom one, switching
// through a flag that the probe reads on each pass.
TEST(GuiDrawList, OverloadsWithoutStyleUseTheCurrentSkin) {
  Player player;
  GUISkin* custom = GUISkin::Create("custom");
  custom->label.fontSize = 31;
  custom->box.alignment = TextAnchor::LowerRight;
  bool useCustom = false;
  MakeProbe([&](const GuiPass&) {
    // Passing null selects the default skin, so the first frame draws with its styles.
    GUI::set_skin(useCustom ? custom : nullptr);
    GUI::Label(kRect, "label");
    GUI::Box(kRect, "box");
  });
  player.Step();
  EXPECT_EQ(GuiDrawList::Last()[0].style.name, "label");
  EXPECT_EQ(GuiDrawList::Last()[0].fontSize, Font::kDefaultSize);
  // The default skin's box is centred at the top, unlike a newly made GUIStyle, whose alignment is
  // UpperLeft.
  EXPECT_EQ(GuiDrawList::Last()[1].style.alignment, TextAnchor::UpperCenter);
  useCustom = true;
  player.Step();
  EXPECT_EQ(GUI::skin(), custom) << "the skin stays in force after OnGUI";
  EXPECT_EQ(GuiDrawList::Last()[0].fontSize, 31);
  EXPECT_EQ(GuiDrawList::Last()[1].style.alignment, TextAnchor::LowerRight);
  GUI::set_skin(nullptr);
  EXPECT_EQ(GUI::skin(), GUISkin::Default());
}

// The first box spans x -500 to -100 and misses the screen entirely. The second spans -100 to 700,
// so it crosses both side edges and is kept.
TEST(GuiDrawList, ControlsEntirelyOffScreenAreNotRecorded) {
  Player player;  // 640 x 1136
  GUIStyle style;
  MakeProbe([&](const GuiPass&) {
    GUI::Box(Rect(-500, 0, 400, 100), "gone", style);
    GUI::Box(Rect(-100, 0, 800, 100), "wider than the screen", style);
  });
  player.Step();
  const GuiDrawList& list = GuiDrawList::Last();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].text, "wider than the screen");
  // The rect is recorded uncut, with its negative x; the visible part follows from the clip, which
  // is the screen.
  EXPECT_EQ(list[0].rect, Rect(-100, 0, 800, 100));
  EXPECT_EQ(list[0].clip, Rect(0, 0, 640, 1136));
}

TEST(GuiDrawList, ANewPlayerStartsWithAnEmptyListAndTheDefaultSkin) {
  {
    Player player;
    GUIStyle style;
    MakeProbe([&](const GuiPass&) {
      // The skin is deliberately left set when this Player goes away, so the checks after the
      // block show that the next Player resets it.
      GUI::set_skin(GUISkin::Create());
      GUI::Box(kRect, "x", style);
    });
    player.Step();
    EXPECT_EQ(GuiDrawList::Last().size(), 1u);
  }
  Player next;
  EXPECT_TRUE(GuiDrawList::Last().empty());
  EXPECT_EQ(GUI::skin(), GUISkin::Default());
}

TEST(GuiDrawList, TheTraceGetsTheDrawListOnlyWhenItChanges) {
  Player player;
  std::vector<nlohmann::json> records;
  player.SetTraceSink([&](const TraceRecord& r) {
    // Other kinds of trace record also reach the sink, so it keeps just the "gui" ones.
    if (r.kind == "gui") records.push_back(r.fields["commands"]);
  });
  Texture2D* backdrop = Texture2D::Create(4, 4);
  // The trace names a texture by this path, which is why the expected JSON holds "gui/backdrop".
  backdrop->set_resourcePath("gui/backdrop");
  GUIStyle panel;
  panel.name = "panel";
  panel.normal.background = backdrop;
  GUIStyle plain;  // no name, no background
  bool flash = false;
  bool shown = true;
  MakeProbe([&](const GuiPass&) {
    if (!shown) return;
    GUI::Box(Rect(0, 0, 640, 1136), "", panel);
    GUI::Label(Rect(10.004f, 20, 100.5f, 1.0f / 3.0f), "Options", plain);
    // The result is fed back in as the next value, so a click changes what later passes draw.
    flash = GUI::Toggle(Rect(0, 100, 640, 64), flash, "Flash", plain);
  });
  player.StepFrames(3);  // drawn three times, recorded once
  ASSERT_EQ(records.size(), 1u);
  // Empty parts are left out: the box has no text, and the plain style gives neither a style nor a
  // texture key. Numbers are rounded to two decimals, so 10.004 becomes 10.0 and a third becomes
  // 0.33. "on" is written for a toggle even when false.
  EXPECT_EQ(records[0], nlohmann::json::parse(R"([
    {"kind": "box", "rect": [0, 0, 640, 1136], "style": "panel", "texture": "gui/backdrop"},
    {"kind": "label", "rect": [10.0, 20, 100.5, 0.33], "text": "Options"},
    {"kind": "toggle", "rect": [0, 100, 640, 64], "text": "Flash", "on": false}])"));

  player.QueueMouseDown({320, 130});
  player.Step();  // pressed
  player.QueueMouseUp({320, 130});
  player.Step();  // released: on
  player.Step();
  // One record from before, one for the press and one for the release. The release ends the press
  // and turns the toggle on within a single record, and the idle frame after it adds none.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1][2]["pressed"], true);
  EXPECT_FALSE(records[2][2].contains("pressed"));
  EXPECT_EQ(records[2][2]["on"], true);

  shown = false;  // an empty screen is a change too, written once
  player.StepFrames(2);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[3], nlohmann::json::array());
}

// Builds the list by hand, without a Player. The first rect ends at y 30, within the clip; the
// second runs from 90 to 110 and crosses the clip's bottom at 100, so its clip is written.
TEST(GuiDrawList, AControlCutByItsClipRegionSaysWhereItIsCut) {
  GuiDrawList list;
  GuiDrawCommand inside;
  inside.rect = Rect(10, 10, 20, 20);
  inside.clip = Rect(0, 0, 100, 100);
  GuiDrawCommand cut = inside;
  cut.rect = Rect(10, 90, 20, 20);
  list.Add(inside);
  list.Add(cut);
  const nlohmann::json j = list.ToTrace();
  EXPECT_FALSE(j[0].contains("clip"));
  EXPECT_EQ(j[1]["clip"], nlohmann::json::parse("[0, 0, 100, 100]"));
}

// A repaint refills the storage of the commands that the one before drew:
// nothing of an earlier command may show through in a later one.
TEST(GuiDrawList, ARepaintKeepsNothingOfTheCommandsBefore) {
  Player player;
  StateStyle first;
  // Wrapping in a box 60 wide breaks the text into at least three lines, giving the first command
  // several lines that the next frame has to drop.
  first.style.wordWrap = true;
  GUIStyle plain;
  plain.alignment = TextAnchor::MiddleCenter;
  int frame = 0;
  MakeProbe([&](const GuiPass&) {
    if (frame == 0) {
      GUI::Box(Rect(0, 0, 60, 200), "one two three four five", first.style);
      GUI::Toggle(kRect, true, "on", first.style);
      // This third command makes the first frame longer than the second, so the size check also
      // catches a leftover at the end of the list.
      GUI::Label(Rect(0, 300, 100, 20), "third");
    } else {
      // An empty label takes the place of the wrapped box with a background. Lines, texture or
      // wrap flag left over from the box would show up here.
      GUI::Label(Rect(10, 10, 80, 30), "", plain);
      GUI::Toggle(Rect(5, 5, 300, 40), false, "short", plain);
    }
  });
  player.Step();
  ASSERT_EQ(GuiDrawList::Last().size(), 3u);
  ASSERT_GT(GuiDrawList::Last()[0].lines.size(), 2u);
  frame = 1;
  player.Step();
  const GuiDrawList& list = GuiDrawList::Last();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].kind, GuiDrawKind::Label);
  EXPECT_EQ(list[0].text, "");
  EXPECT_TRUE(list[0].lines.empty());
  EXPECT_FALSE(list[0].hasBackground());
  EXPECT_FALSE(list[0].style.wordWrap);
  EXPECT_EQ(list[1].kind, GuiDrawKind::Toggle);
  EXPECT_FALSE(list[1].on);
  EXPECT_FALSE(list[1].hasBackground());
  EXPECT_EQ(list[1].state, GuiControlState::Normal);
  // The expected line comes from the style's own layout for the same text and rect, so the centred
  // position need not be worked out here.
  const std::vector<GuiTextLine> expected = plain.LayoutText("short", Rect(5, 5, 300, 40));
  ASSERT_EQ(list[1].lines.size(), 1u);
  EXPECT_EQ(list[1].lines[0].text, expected[0].text);
  EXPECT_EQ(list[1].lines[0].rect, expected[0].rect);
}

}  // namespace
}  // namespace engine
