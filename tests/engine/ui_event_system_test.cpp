// The user-interface module: where a RectTransform lies on the screen, and
// how the event system turns the pointer into clicks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/selectable.h"

namespace engine {
namespace {

// The placement values of a RectTransform in one aggregate, so that a table row can give them as
// nested braces in this order.
struct Layout {
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// Gives each test a player with a 400 x 800 screen and two records of what happened. A click that
// reaches a control but runs nothing shows up in clicks_ and not in pressed_, which is how the
// tests tell a refused click from a handled one.
class Ui : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerOptions options;
    options.screenWidth = 400;
    // Element and the expected rectangles below use this height as a literal 800, so changing it
    // means changing them too.
    options.screenHeight = 800;
    player_ = std::make_unique<Player>(options);
    player_->SetTraceSink([this](const TraceRecord& r) {
      if (r.kind == "ui-click") clicks_.push_back(r.fields);
    });
  }
  void TearDown() override {
    // The sink captures this fixture. It is detached and the player destroyed here, while clicks_
    // still exists; left to the destructor, the player would go after clicks_, since members are
    // destroyed in reverse order.
    player_->SetTraceSink(nullptr);
    player_.reset();
  }

  GameObject* NewCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    go->AddComponent<RectTransform>();
    return go;
  }
  // An element under `parent` at a top-left rectangle of the screen (the
  // parent covering the screen): anchors at the screen's bottom-left corner.
  GameObject* Element(GameObject* parent, const std::string& name, Rect topLeft) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the element's
    // real size, and the zero pivot makes anchoredPosition its bottom-left corner.
    rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0, 0);
    rt->sizeDelta = Vector2(topLeft.width, topLeft.height);
    // Turns a top-left y that grows downward into a bottom-left y that grows upward: a rectangle
    // at y 200 with height 300 gets 800 - 200 - 300 = 300.
    rt->set_anchoredPosition(Vector2(topLeft.x, 800 - topLeft.y - topLeft.height));
    return go;
  }
  Button* NewButton(GameObject* parent, const std::string& name, Rect topLeft) {
    GameObject* go = Element(parent, name, topLeft);
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    // The name is captured by value because the listener runs long after this call has returned.
    b->onClick.AddListener(Delegate<>(b, [this, name] { pressed_.push_back(name); }));
    return b;
  }
  // A press at one point, a release at another in the next frame.
  void Tap(Vector2 down, Vector2 up) {
    // Each event is followed by its own step, so the press has been handled before the release is
    // queued.
    player_->QueueMouseDown(down);
    player_->Step();
    player_->QueueMouseUp(up);
    player_->Step();
  }
  void Tap(Vector2 at) { Tap(at, at); }

  std::unique_ptr<Player> player_;
  // The fields of each "ui-click" trace record, handled or not, in the order they were raised.
  std::vector<nlohmann::json> clicks_;
  // The names of the buttons whose listener really ran, in order.
  std::vector<std::string> pressed_;
};

TEST_F(Ui, ARectTransformLiesInItsParentsRectangleByAnchorsPivotAndOffsets) {
  struct Case {
    const char* what;
    Layout layout;
    Rect expected;  // top-left screen pixels, in a 400 x 800 screen
  };
  // The size is the anchored span of the parent plus sizeDelta, and the pivot lands at
  // anchoredPosition from the anchors. For the stretched row the width is 400 - 40 = 360 and the
  // left edge 200 - 180 = 20; its pivot is the top edge, 10 below the screen's top, so y is 10.
  // For the row pinned to the bottom, the lower edge is 20 up, so the top-left y is 800 - 20 - 100
  // = 680.
  const Case cases[] = {
      {"centred",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
       {150, 375, 100, 50}},
      {"moved up and right (y grows upward)",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 100}, {100, 50}},
       {160, 275, 100, 50}},
      {"pinned to the bottom edge, pivot at its bottom",
       {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {200, 100}},
       {100, 680, 200, 100}},
      {"stretched across the top with a margin",
       {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 60}},
       {20, 10, 360, 60}},
      {"filling the parent", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 400, 800}},
  };
  GameObject* canvas = NewCanvas("Canvas");
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create(c.what);
    go->transform()->SetParent(canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = c.layout.anchorMin;
    rt->anchorMax = c.layout.anchorMax;
    rt->pivot = c.layout.pivot;
    rt->set_anchoredPosition(c.layout.anchoredPosition);
    rt->sizeDelta = c.layout.sizeDelta;
    // Read only once all the values are set, since the result depends on each of them.
    const Rect r = rt->screenRect();
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.what;
    EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.what;
    EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.what;
  }
}

TEST_F(Ui, AChildLiesInItsParentsRectangleAndFollowsTheScreenSize) {
  GameObject* canvas = NewCanvas("Canvas");
  GameObject* panel = Element(canvas, "Panel", {100, 200, 200, 300});
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(panel->transform());
  auto* rt = child->AddComponent<RectTransform>();
  rt->anchorMin = Vector2(0, 1);  // the panel's top-left corner
  rt->anchorMax = Vector2(0, 1);
  rt->pivot = Vector2(0, 1);
  rt->sizeDelta = Vector2(50, 40);
  // The pivot is the child's own top-left corner, so the offset moves that corner 5 right and 5
  // down from the panel's corner at (100, 200), which gives (105, 205).
  rt->set_anchoredPosition(Vector2(5, -5));
  const Rect r = rt->screenRect();
  EXPECT_FLOAT_EQ(r.x, 105);
  EXPECT_FLOAT_EQ(r.y, 205);

  // The canvas's own RectTransform covers the screen whatever its values.
  canvas->GetComponent<RectTransform>()->sizeDelta = Vector2(1, 1);
  // The screen changes after the canvas was built, so the rectangle read next has to come from the
  // current size and not from one stored earlier.
  player_->SetScreen(800, 400, 326);
  const Rect full = canvas->GetComponent<RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(full.width, 800);
  EXPECT_FLOAT_EQ(full.height, 400);
}

TEST_F(Ui, APressAndAReleaseOnTheSameControlClickIt) {
  player_->Step();
  GameObject* canvas = NewCanvas("Canvas");
  // A spans x 0 to 100 and B x 200 to 300, so a point at x 350 misses both.
  NewButton(canvas, "A", {0, 0, 100, 100});
  NewButton(canvas, "B", {200, 0, 100, 100});
  Tap({50, 50});              // A
  Tap({50, 50}, {250, 50});   // pressed on A, released on B: nothing
  Tap({350, 50}, {250, 50});  // pressed on nothing, released on B: nothing
  Tap({50, 150});             // outside both
  Tap({99.5f, 99.5f});        // A, at its far corner
  EXPECT_EQ(pressed_, (std::vector<std::string>{"A", "A"}));
  // The three taps that did not press and release on one control leave no record at all, not even
  // an unhandled one.
  ASSERT_EQ(clicks_.size(), 2u);
  EXPECT_EQ(clicks_[0]["path"], "Canvas/A");
  EXPECT_EQ(clicks_[0]["source"], "tap");
  EXPECT_EQ(clicks_[0]["handled"], true);
}

TEST_F(Ui, TheTopmostElementTakesThePressAndANonInteractableControlNoClick) {
  player_->Step();
  GameObject* low = NewCanvas("Low", 0);
  GameObject* high = NewCanvas("High", 5);
  // The point (50, 50) lies inside Under, Over and Later at once, so only the ordering rules
  // decide who gets it.
  Button* under = NewButton(low, "Under", {0, 0, 400, 400});
  Button* over = NewButton(high, "Over", {0, 0, 200, 200});         // a later canvas order
  NewButton(low, "Later", {0, 0, 100, 100});                        // a later sibling, lower canvas
  GameObject* cover = Element(low, "Cover", {300, 300, 100, 100});  // an image, not a control
  cover->AddComponent<Image>();
  GameObject* ghost = Element(low, "Ghost", {0, 300, 100, 100});
  // An Image takes the pointer even without a control on its object, as Cover does; switching
  // raycastTarget off makes it invisible to the hit test.
  ghost->AddComponent<Image>()->raycastTarget = false;
  GameObject* label = Element(under->gameObject(), "Label", {250, 250, 50, 50});
  label->AddComponent<Text>()->text = "under";

  Tap({50, 50});    // Over, on the higher canvas, though Later is above it in its own
  Tap({350, 350});  // Cover hides Under: no click
  Tap({50, 350});   // Ghost lets the press through to Under
  Tap({275, 275});  // the text belongs to Under
  EXPECT_EQ(pressed_, (std::vector<std::string>{"Over", "Under", "Under"}));

  // A control that cannot be used still blocks what lies below it. The press does not fall through
  // to Later or Under, and the record gives a reason in place of a list of listeners.
  over->set_interactable(false);
  pressed_.clear();
  clicks_.clear();
  Tap({50, 50});  // Over still takes the press, but clicks nothing
  EXPECT_TRUE(pressed_.empty());
  ASSERT_EQ(clicks_.size(), 1u);
  EXPECT_EQ(clicks_[0]["handled"], false);
  EXPECT_EQ(clicks_[0]["reason"], "not interactable");
  EXPECT_FALSE(clicks_[0].contains("listeners"));
  under->set_interactable(true);
}

TEST_F(Ui, ThePointerStillReachesInputWhenAControlTakesIt) {
  player_->Step();
  NewButton(NewCanvas("Canvas"), "A", {0, 0, 100, 100});
  player_->QueueMouseDown({50, 50});
  player_->Step();
  // Checked straight after the step that handled the event, since the down and up states belong to
  // a single frame.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  player_->QueueMouseUp({50, 50});
  player_->Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(pressed_, std::vector<std::string>{"A"});
}

TEST_F(Ui, AClickByPathSaysWhyNothingRan) {
  player_->Step();
  GameObject* canvas = NewCanvas("Canvas");
  // The controls share one small rectangle. That does no harm here, because a queued click names
  // its object and no position is tested.
  Button* off = NewButton(canvas, "Off", {0, 0, 10, 10});
  off->gameObject()->SetActive(false);
  NewButton(canvas, "Stuck", {0, 0, 10, 10})->set_interactable(false);
  Button* disabled = NewButton(canvas, "Disabled", {0, 0, 10, 10});
  // The object stays active and only the component is disabled, yet the reason is the same
  // "inactive" as for an inactive object.
  disabled->set_enabled(false);
  Element(canvas, "Plain", {0, 0, 10, 10});
  NewButton(canvas, "Fine", {0, 0, 10, 10});
  GameObject* loose = GameObject::Create("Loose");  // a control on no canvas
  loose->AddComponent<Button>();

  struct Case {
    GameObject* go;
    const char* path;
    const char* reason;  // empty: handled
  };
  // The reason "inactive" covers three situations: an inactive object, a disabled component and a
  // control on no canvas. The null object shows that the path is passed along separately and still
  // appears in the record when nothing was found there.
  const Case cases[] = {
      {off->gameObject(), "Canvas/Off", "inactive"},
      {GameObject::Find("Stuck"), "Canvas/Stuck", "not interactable"},
      {disabled->gameObject(), "Canvas/Disabled", "inactive"},
      {GameObject::Find("Plain"), "Canvas/Plain", "not a control"},
      {nullptr, "Canvas/None", "no object at the path"},
      {loose, "Loose", "inactive"},
      {GameObject::Find("Fine"), "Canvas/Fine", ""},
  };
  for (const Case& c : cases) {
    // The click is only queued here; the step that follows carries it out and raises the record.
    EventSystem::Current().QueueClick(c.go, c.path);
    player_->Step();
    ASSERT_EQ(clicks_.size(), 1u) << c.path;
    EXPECT_EQ(clicks_[0]["path"], c.path);
    EXPECT_EQ(clicks_[0]["source"], "ui-click");
    if (*c.reason) {
      EXPECT_EQ(clicks_[0]["handled"], false) << c.path;
      EXPECT_EQ(clicks_[0]["reason"], c.reason) << c.path;
    } else {
      EXPECT_EQ(clicks_[0]["handled"], true) << c.path;
    }
    // Emptied so that the size check in the next round counts that round's record alone.
    clicks_.clear();
  }
  // Of all the clicks in the table only the handled one reached a listener.
  EXPECT_EQ(pressed_, std::vector<std::string>{"Fine"});
}

}  // namespace
}  // namespace engine
