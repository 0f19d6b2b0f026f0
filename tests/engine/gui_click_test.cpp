// The click rule of buttons and toggles, driven through real frames of a player.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/gui_probe.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/gui/gui.h"
#include "platform/engine/gui/gui_layout.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/player.h"

namespace engine {
namespace {

// The names form the second half of the strings the tests compare, such as "2:MouseUp". A value
// that matches no enumerator falls through the switch and gives "?".
const char* PassName(GuiPass::Type t) {
  switch (t) {
    case GuiPass::Type::Layout:
      return "Layout";
    case GuiPass::Type::MouseDown:
      return "MouseDown";
    case GuiPass::Type::MouseUp:
      return "MouseUp";
    case GuiPass::Type::Repaint:
      return "Repaint";
  }
  return "?";
}

// Every pass in which the control reported a click, as "frame:pass".
struct ClickLog {
  std::vector<std::string> clicks;
  // Reads the frame number from the current player, so it must run while a Player exists. The
  // first Step is frame 0, so a click in the third Step's release pass is stored as "2:MouseUp".
  void Add(const GuiPass& pass) {
    clicks.push_back(std::to_string(Player::Current().frame()) + ":" + PassName(pass.type));
  }
};

// Spans x 100 to 300 and y 100 to 150. The near edges count as inside and the far ones do not: a
// press at (100, 100) hits, a release at x 300 misses.
const Rect kButton(100, 100, 200, 50);

struct ClickCase {
  const char* name;
  Vector2 down;
  Vector2 up;
  bool sameFrame;  // release queued in the frame of the press
  int button;
  // An empty list means that no pass may report a click.
  std::vector<std::string> expected;
};

class ButtonClickTable : public testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClickTable, ReportsTheClickOnlyInTheReleasePass) {
  const ClickCase& c = GetParam();
  Player player;
  ClickLog log;
  MakeProbe([&](const GuiPass& pass) {
    if (GUI::Button(kButton, "OK")) log.Add(pass);
  });
  player.Step();  // frame 0: Start, nothing pressed
  player.QueueMouseDown(c.down, c.button);
  // With both events queued before one Step, press and release are handled in frame 1, and the
  // click is expected as "1:MouseUp" instead of "2:MouseUp".
  if (c.sameFrame) player.QueueMouseUp(c.up, c.button);
  player.Step();  // frame 1
  if (!c.sameFrame) {
    player.QueueMouseUp(c.up, c.button);
    player.Step();  // frame 2
  }
  // One more frame without input, so that a click reported again after the release would show up
  // in the log.
  player.Step();
  // Compares the whole list, so a second report from a Layout or Repaint pass fails as well as a
  // missing one.
  EXPECT_EQ(log.clicks, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClickTable,
    testing::Values(
        ClickCase{"press and release inside, two frames",
                  {150, 120},
                  {160, 130},
                  false,
                  0,
                  {"2:MouseUp"}},
        ClickCase{
            "press and release inside, one frame", {150, 120}, {150, 120}, true, 0, {"1:MouseUp"}},
        ClickCase{"press inside, release outside", {150, 120}, {150, 300}, false, 0, {}},
        ClickCase{"press outside, release inside", {150, 300}, {150, 120}, false, 0, {}},
        ClickCase{"release on the far edge is outside", {150, 120}, {300, 120}, false, 0, {}},
        ClickCase{
            "press on the near edge is inside", {100, 100}, {100, 100}, true, 0, {"1:MouseUp"}},
        ClickCase{"secondary button operates nothing", {150, 120}, {150, 120}, true, 1, {}}));

TEST(GuiToggle, ReturnsTheFlippedValueOnlyInTheClickPass) {
  Player player;
  bool value = false;
  std::vector<std::string> changes;
  MakeProbe([&](const GuiPass& pass) {
    const bool result = GUI::Toggle(Rect(0, 0, 100, 40), value, "Flash");
    if (result != value)
      changes.push_back(std::string(PassName(pass.type)) + (result ? "+on" : "+off"));
    // Toggle returns the new value and the caller keeps it. Storing it at once lets the passes
    // after the click start from the flipped value, so one click logs one change.
    value = result;
  });
  player.Step();
  player.QueueMouseDown({10, 10});
  player.Step();
  EXPECT_TRUE(changes.empty()) << "a press alone changes nothing";
  player.QueueMouseUp({10, 10});
  player.Step();
  EXPECT_EQ(changes, (std::vector<std::string>{"MouseUp+on"}));
  EXPECT_TRUE(value);
  player.QueueMouseDown({20, 20});
  player.QueueMouseUp({20, 20});
  player.Step();
  EXPECT_EQ(changes, (std::vector<std::string>{"MouseUp+on", "MouseUp+off"}));
  player.QueueMouseDown({20, 20});
  player.QueueMouseUp({20, 200});
  player.Step();
  EXPECT_FALSE(value) << "released outside: no change";
}

// Both buttons share one rectangle, so the point (150, 120) hits either, and only the call order
// decides which of them gets the click.
TEST(GuiButton, TheFirstControlInCallOrderTakesThePress) {
  Player player;
  int first = 0, second = 0;
  MakeProbe([&](const GuiPass&) {
    if (GUI::Button(kButton, "first")) ++first;
    if (GUI::Button(kButton, "second")) ++second;
  });
  player.Step();
  player.QueueMouseDown({150, 120});
  player.QueueMouseUp({150, 120});
  player.Step();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST(GuiButton, IdentityIsCallOrderAndRectangle) {
  struct Case {
    const char* name;
    std::function<void(int frame)> drawInReleaseFrame;
  };
  // Spans x 110 to 310, so (150, 120) lies inside both this and kButton. The click is lost because
  // the rectangle changed, not because the pointer missed.
  Rect moved(110, 100, 200, 50);
  int clicks = 0;
  const Case cases[] = {
      {"same call, same place", [&](int) { clicks += GUI::Button(kButton, "b"); }},
      {"moved between press and release", [&](int) { clicks += GUI::Button(moved, "b"); }},
      {"another button drawn before it",
       [&](int) {
         GUI::Button(Rect(0, 0, 10, 10), "other");
         clicks += GUI::Button(kButton, "b");
       }},
  };
  // Matched to the cases by index: only the unchanged button still reports its click.
  const int expected[] = {1, 0, 0};
  for (size_t i = 0; i < std::size(cases); ++i) {
    Player player;
    // The case lambdas capture this one counter by reference, so it has to start from zero for
    // each case.
    clicks = 0;
    bool released = false;
    MakeProbe([&](const GuiPass& pass) {
      if (!released) {
        clicks += GUI::Button(kButton, "b");
        // Turns true in the Repaint pass of frame 1, the press frame, before the release is
        // queued. The passes of frame 2 therefore all use the case's own drawing.
        if (pass.type == GuiPass::Type::Repaint && Player::Current().frame() == 1) released = true;
      } else {
        cases[i].drawInReleaseFrame(Player::Current().frame());
      }
    });
    player.Step();
    player.QueueMouseDown({150, 120});
    player.Step();
    player.QueueMouseUp({150, 120});
    player.Step();
    EXPECT_EQ(clicks, expected[i]) << cases[i].name;
  }
}

TEST(GuiButton, AReleaseWhileTheButtonIsNotDrawnEndsThePress) {
  Player player;
  bool draw = true;
  int clicks = 0;
  MakeProbe([&](const GuiPass&) {
    // When draw is false the short circuit skips the Button call altogether, so the control is
    // absent from the frame.
    if (draw && GUI::Button(kButton, "b")) ++clicks;
  });
  player.Step();
  player.QueueMouseDown({150, 120});
  player.Step();
  draw = false;
  player.QueueMouseUp({150, 120});
  player.Step();
  draw = true;
  // The button is drawn again and the pointer is over it, so a press still remembered from frame 1
  // would count as a click here.
  player.QueueMouseUp({150, 120});  // a release without a press
  player.Step();
  EXPECT_EQ(clicks, 0);
}

TEST(GuiButton, HitTestFollowsTheAreaOffsetAndClip) {
  struct Case {
    const char* name;
    Vector2 point;
    int clicks;
  };
  // The area puts the button at x 50 to 250 and y 50 to 90 on screen, and cuts it off at x 150.
  // (60, 60) becomes local (10, 10) and hits; (170, 60) is within the button's width but beyond
  // the cut; (10, 10) would hit only if the area's offset were ignored.
  const Case cases[] = {
      {"inside the area and the button", {60, 60}, 1},
      {"inside the button, outside the area", {170, 60}, 0},
      {"at the button's local place but outside the area", {10, 10}, 0},
  };
  for (const Case& c : cases) {
    Player player;
    int clicks = 0;
    MakeProbe([&](const GuiPass&) {
      GUILayout::BeginArea(Rect(50, 50, 100, 100));
      if (GUI::Button(Rect(0, 0, 200, 40), "wide")) ++clicks;
      GUILayout::EndArea();
    });
    player.Step();
    player.QueueMouseDown(c.point);
    player.QueueMouseUp(c.point);
    player.Step();
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
}

TEST(Gui, ControlsOutsideOnGuiAreRefused) {
  Player player;
  EXPECT_FALSE(GUI::inPass());
  // A player exists here, yet no GUI pass is running, and that alone makes these calls throw.
  EXPECT_THROW(GUI::Button(kButton, "b"), std::logic_error);
  EXPECT_THROW(GUI::Label(kButton, "l"), std::logic_error);
  EXPECT_THROW(GUILayout::BeginArea(kButton), std::logic_error);
  bool seen = false;
  MakeProbe([&](const GuiPass&) { seen = GUI::inPass(); });
  player.Step();
  EXPECT_TRUE(seen);
}

TEST(Gui, ThePlayerGetsOneDriverForItsLifetime) {
  Player player;
  GuiDriver* driver = player.guiDriver();
  // Stops the test on null, since two null pointers would pass the comparison below.
  ASSERT_NE(driver, nullptr);
  // The player already has its driver at this point, so a repeated install must leave the same
  // object in place.
  InstallImmediateModeGui(player);
  EXPECT_EQ(player.guiDriver(), driver);
}

}  // namespace
}  // namespace engine
