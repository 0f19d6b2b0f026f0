// Automatic layout: areas, fixed-size scroll views, horizontal groups with
// flexible spaces, labels measured with the real font.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/gui_probe.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/gui/gui.h"
#include "platform/engine/gui/gui_layout.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/player.h"

namespace engine {
namespace {

// Runs layout code through a probe and reads the resulting rects, clips and scroll bars back from
// the draw list. A frame makes a layout pass and then a repaint pass over the same calls, and
// several tests vary the calls between the two to see what is skipped or reported. The TextPanel
// tests share one panel whose text and scroll position they change before stepping. Expected
// positions are worked out from the current skin's margins and measurements, with this tolerance
// for float rounding.
constexpr float kTolerance = 0.01f;

// A body text panel: an area, a fixed-size scroll view slightly taller than
// the area, and a horizontal group centring a label between flexible spaces.
class TextPanel : public testing::Test {
 protected:
  const Rect area{20, 100, 600, 800};
  const float viewWidth = 600;
  // The view is 5 taller than the area: it ends at y 905 while the area ends at 900, so the area
  // cuts off its lowest part.
  const float viewHeight = 805;
  std::string text = "Hello";
  // Passed into the scroll view and overwritten with its result on every pass, so the position
  // carries over from pass to pass and frame to frame.
  Vector2 scroll;
  // Holds the scroll position each pass got back, in pass order. It grows with every step, so a
  // test that counts entries clears it first.
  std::vector<std::pair<GuiPass::Type, Vector2>> returned;

  // Only creates the probe and draws nothing yet. The code captures the fixture and reads text and
  // scroll on each pass, so tests set them before calling Step.
  void SetUp() override {
    MakeProbe([this](const GuiPass& pass) {
      GUILayout::BeginArea(area);
      scroll = GUILayout::BeginScrollView(scroll, false, false, GUILayout::Width(viewWidth),
                                          GUILayout::Height(viewHeight));
      returned.emplace_back(pass.type, scroll);
      GUILayout::BeginHorizontal();
      GUILayout::FlexibleSpace();
      GUILayout::Label(text);
      GUILayout::FlexibleSpace();
      GUILayout::EndHorizontal();
      GUILayout::EndScrollView();
      GUILayout::EndArea();
    });
  }
  // Copies the label into a member, because the list of matches ends with this function. The
  // reference it returns is therefore overwritten by the next call.
  const GuiDrawCommand& LabelCommand() {
    const auto labels = GuiDrawList::Last().OfKind(GuiDrawKind::Label);
    EXPECT_EQ(labels.size(), 1u);
    // A function that returns a reference cannot use ASSERT_EQ, which returns nothing. The failure
    // is noted by EXPECT_EQ, and this empty command lets the caller carry on.
    static GuiDrawCommand none;
    if (labels.empty()) return none;
    lastLabel_ = labels.front();
    return lastLabel_;
  }

  Player player;

 private:
  GuiDrawCommand lastLabel_;
};

TEST_F(TextPanel, FlexibleSpacesCentreAShortLabel) {
  player.Step();
  const GUIStyle& label = GUI::skin()->label;
  const float natural = label.CalcSize(text).x;
  const GuiDrawCommand& c = LabelCommand();
  EXPECT_NEAR(c.rect.width, natural, kTolerance) << "a label takes its natural width";
  // The two spaces share what the label and its margins leave. With a natural width of 40 and
  // margins of 4, free is 552 and x is 20 + 276 + 4 = 300, so the label is centred on 320, the
  // middle of the view.
  const float free = viewWidth - natural - label.margin.horizontal();
  EXPECT_NEAR(c.rect.x, area.x + free / 2 + label.margin.left, kTolerance);
  EXPECT_NEAR(c.rect.y, area.y + label.margin.top, kTolerance);
  EXPECT_NEAR(c.rect.height, label.CalcHeight(text, natural), kTolerance);
  // The area clips the scroll view's lowest part.
  EXPECT_EQ(c.clip, area);
  EXPECT_TRUE(GuiDrawList::Last().OfKind(GuiDrawKind::Scrollbar).empty()) << "the text fits";
  const auto views = GuiDrawList::Last().OfKind(GuiDrawKind::ScrollView);
  ASSERT_EQ(views.size(), 1u);
  // The recorded view keeps its full height of 805, although the area clips what is visible.
  EXPECT_EQ(views[0].rect, Rect(area.x, area.y, viewWidth, viewHeight));
}

TEST_F(TextPanel, LongTextWrapsToTheViewAndShowsTheVerticalBar) {
  // 400 numbered words make the wrapped label taller than the view, which brings up the vertical
  // bar.
  text.clear();
  for (int i = 0; i < 400; ++i) text += "word" + std::to_string(i) + " ";
  player.Step();
  const GUISkin* skin = GUI::skin();
  const GUIStyle& label = skin->label;
  const float bar = skin->verticalScrollbar.fixedWidth;
  // With a bar of zero width, the checks below could not tell whether room had been made for it.
  ASSERT_GT(bar, 0.0f);
  const GuiDrawCommand& c = LabelCommand();
  EXPECT_NEAR(c.rect.x, area.x + label.margin.left, kTolerance);
  // The bar takes its width from the content, so the text wraps to the narrower viewport and its
  // height must be measured at that width.
  EXPECT_NEAR(c.rect.width, viewWidth - bar - label.margin.horizontal(), kTolerance);
  ASSERT_GT(c.lines.size(), 10u);
  for (const GuiTextLine& line : c.lines)
    EXPECT_LE(line.rect.width, c.rect.width - label.padding.horizontal());
  EXPECT_NEAR(c.rect.height, label.CalcHeight(text, c.rect.width), kTolerance);
  EXPECT_GT(c.rect.height, viewHeight);
  // The viewport excludes the bar; the area still clips at its bottom.
  EXPECT_EQ(c.clip, Rect(area.x, area.y, viewWidth - bar, area.height));
  const auto bars = GuiDrawList::Last().OfKind(GuiDrawKind::Scrollbar);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].rect, Rect(area.x + viewWidth - bar, area.y, bar, viewHeight));
  const auto thumbs = GuiDrawList::Last().OfKind(GuiDrawKind::ScrollbarThumb);
  ASSERT_EQ(thumbs.size(), 1u);
  // The scrolled content includes the label's margins, not just its rect.
  const float contentHeight = c.rect.height + label.margin.vertical();
  // The thumb takes the same share of the bar as the view does of the content. For content 1610
  // high it would be 805 * 805 / 1610 = 402.5, half the bar.
  EXPECT_NEAR(thumbs[0].rect.height, viewHeight * viewHeight / contentHeight, 0.05f);
  EXPECT_FLOAT_EQ(thumbs[0].rect.y, area.y) << "at the top";
}

TEST_F(TextPanel, ScrollPositionIsClampedAndOffsetsTheContent) {
  text.clear();
  for (int i = 0; i < 400; ++i) text += "word" + std::to_string(i) + " ";
  scroll = Vector2(0, 100);
  player.Step();
  EXPECT_EQ(scroll, Vector2(0, 100)) << "within range: kept";
  const GUIStyle& label = GUI::skin()->label;
  const float top = LabelCommand().rect.y;
  // Scrolling down by 100 moves the content up by 100.
  EXPECT_NEAR(top, area.y + label.margin.top - 100, kTolerance);
  const float contentHeight = LabelCommand().rect.height + label.margin.vertical();

  scroll = Vector2(50, 1e6f);
  // Drops the entries of the earlier step, so the two left are the layout and repaint passes of
  // the next one.
  returned.clear();
  player.Step();
  ASSERT_EQ(returned.size(), 2u);
  EXPECT_EQ(returned[0].first, GuiPass::Type::Layout);
  EXPECT_EQ(returned[0].second, Vector2(50, 1e6f)) << "the layout pass returns it unchanged";
  EXPECT_EQ(returned[1].second.x, 0.0f) << "no horizontal overflow";
  // The largest offset is the content height less the view height, which puts the end of the
  // content at the bottom of the view.
  EXPECT_NEAR(returned[1].second.y, contentHeight - viewHeight, kTolerance);
  EXPECT_EQ(scroll, returned[1].second);

  // Negative offsets are raised to zero on both axes.
  scroll = Vector2(-5, -5);
  player.Step();
  EXPECT_EQ(scroll, Vector2(0, 0));
}

TEST_F(TextPanel, NarrowTextWithoutWrapOverflowsIntoAHorizontalBar) {
  GUISkin* skin = GUISkin::Create();
  // With wrapping on, the text would be fitted to the view's width; without it, the 300 letters
  // stay on one line wider than 600.
  skin->label.wordWrap = false;
  GUI::set_skin(skin);
  text = std::string(300, 'W');
  player.Step();
  // Exactly one bar is expected: a single line overflows sideways but not downwards.
  EXPECT_EQ(GuiDrawList::Last().OfKind(GuiDrawKind::Scrollbar).size(), 1u);
  EXPECT_GT(LabelCommand().rect.width, viewWidth);
  EXPECT_EQ(LabelCommand().lines.size(), 1u);
}

TEST(GuiLayout, CallsOnlyInALaterPassAreSkippedUntilTheNextFrame) {
  Player player;
  bool everyPass = false;
  MakeProbe([&](const GuiPass& pass) {
    // In the first frame the layout pass makes no calls, so the repaint pass finds nothing laid
    // out for its area. It must draw nothing and log no error.
    if (!everyPass && pass.type != GuiPass::Type::Repaint) return;
    GUILayout::BeginArea(Rect(0, 0, 300, 300));
    GUILayout::Label("late");
    GUILayout::EndArea();
  });
  player.Step();
  EXPECT_TRUE(GuiDrawList::Last().empty());
  everyPass = true;
  player.Step();
  EXPECT_NE(GuiDrawList::Last().Find(GuiDrawKind::Label, "late"), nullptr);
  for (const LogEntry& e : player.log()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
}

TEST(GuiLayout, DifferentCallsInALaterPassSkipTheRestOfTheGroup) {
  Player player;
  MakeProbe([&](const GuiPass& pass) {
    GUILayout::BeginArea(Rect(0, 0, 300, 300));
    GUILayout::Label("first");
    // The layout pass saw label, label; the repaint pass asks for label, space, label. The
    // mismatch at the second entry drops the rest of that area, but the next area still draws.
    if (pass.type == GuiPass::Type::Repaint) GUILayout::FlexibleSpace();
    GUILayout::Label("second");
    GUILayout::EndArea();
    GUILayout::BeginArea(Rect(300, 0, 300, 300));
    GUILayout::Label("other area");
    GUILayout::EndArea();
  });
  player.Step();
  const GuiDrawList& list = GuiDrawList::Last();
  EXPECT_NE(list.Find(GuiDrawKind::Label, "first"), nullptr);
  EXPECT_EQ(list.Find(GuiDrawKind::Label, "second"), nullptr);
  EXPECT_NE(list.Find(GuiDrawKind::Label, "other area"), nullptr);
}

TEST(GuiLayout, LabelsStackInAnAreaAndOutsideOne) {
  Player player;
  MakeProbe([&](const GuiPass&) {
    GUILayout::Label("loose");
    GUILayout::BeginArea(Rect(10, 20, 300, 400));
    GUILayout::Label("one");
    GUILayout::Label("two");
    GUILayout::EndArea();
  });
  player.Step();
  const GUIStyle& label = GUI::skin()->label;
  const GuiDrawList& list = GuiDrawList::Last();
  const GuiDrawCommand* loose = list.Find(GuiDrawKind::Label, "loose");
  const GuiDrawCommand* one = list.Find(GuiDrawKind::Label, "one");
  const GuiDrawCommand* two = list.Find(GuiDrawKind::Label, "two");
  ASSERT_TRUE(loose && one && two);
  EXPECT_EQ(loose->rect.x, static_cast<float>(label.margin.left))
      << "the implicit area is the screen";
  EXPECT_EQ(loose->rect.width, 640.0f - label.margin.horizontal());
  EXPECT_EQ(one->rect.x, 10.0f + label.margin.left);
  EXPECT_EQ(one->rect.y, 20.0f + label.margin.top);
  EXPECT_EQ(one->rect.width, 300.0f - label.margin.horizontal());
  // Neighbouring margins add up instead of overlapping: with 4 above and 4 below each label, the
  // gap is 8.
  EXPECT_NEAR(two->rect.y, one->rect.yMax() + label.margin.vertical(), kTolerance);
}

// In an area the space stretches downwards. It pushes the last label until its lower margin meets
// the area's bottom at 500.
TEST(GuiLayout, FlexibleSpaceInAnAreaTakesTheHeightLeft) {
  Player player;
  MakeProbe([&](const GuiPass&) {
    GUILayout::BeginArea(Rect(0, 0, 300, 500));
    GUILayout::Label("top");
    GUILayout::FlexibleSpace();
    GUILayout::Label("bottom");
    GUILayout::EndArea();
  });
  player.Step();
  const GUIStyle& label = GUI::skin()->label;
  const GuiDrawCommand* bottom = GuiDrawList::Last().Find(GuiDrawKind::Label, "bottom");
  ASSERT_NE(bottom, nullptr);
  EXPECT_NEAR(bottom->rect.yMax() + label.margin.bottom, 500.0f, kTolerance);
}

TEST(GuiLayout, MismatchedEndCallsAreReportedOnce) {
  Player player;
  MakeProbe([&](const GuiPass&) {
    // Ends a group that was never begun; the area opened next is never ended. Over two frames of
    // two passes, each mistake happens four times but is logged once.
    GUILayout::EndHorizontal();
    GUILayout::BeginArea(Rect(0, 0, 100, 100));
    GUILayout::Label("never closed");
  });
  player.Step();
  player.Step();
  int errors = 0;
  for (const LogEntry& e : player.log())
    if (e.level == LogLevel::Error) ++errors;
  EXPECT_EQ(errors, 2) << "one per mistake, not one per pass or frame";
  EXPECT_NE(GuiDrawList::Last().Find(GuiDrawKind::Label, "never closed"), nullptr);
}

}  // namespace
}  // namespace engine
