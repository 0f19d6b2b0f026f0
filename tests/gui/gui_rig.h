#pragma once
// Helpers for the GUI kit's tests: a behaviour that runs the test's drawing
// code in every OnGUI pass, styles with backgrounds of a given height, and a
// fixture that clears the gesture hub's state around each test.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/touch_input.h"
#include "app/view_state_controller.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/gui/gui_draw_list.h"
#include "platform/engine/gui/gui_style.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/player.h"
#include "platform/engine/render/texture.h"
#include "support/viewer_state.h"

namespace guitest {

inline std::string DemoProject() {
  return std::string(ARVIEWER_SOURCE_DIR) + "/examples/demo";
}

class GuiProbe : public engine::MonoBehaviour {
 public:
  std::function<void()> onGui;
  void OnGUI() override {
    if (onGui) onGui();
  }
};

inline GuiProbe* DrawEachPass(std::function<void()> fn) {
  auto* probe = engine::GameObject::Create("GuiProbe")->AddComponent<GuiProbe>();
  probe->onGui = std::move(fn);
  return probe;
}

// A style whose normal background is a new texture of this pixel size.
inline engine::GUIStyle StyleWithBackground(int width, int height) {
  engine::GUIStyle style;
  style.normal.background = engine::Texture2D::Create(width, height);
  return style;
}

// A press and a release at `topLeft`, both in the next frame.
inline void ClickInNextFrame(engine::Player& player, engine::Vector2 topLeft) {
  player.QueueMouseDown(topLeft);
  player.QueueMouseUp(topLeft);
  player.Step();
}

// Rectangles equal to within float rounding of the layout fractions.
inline testing::AssertionResult RectNear(engine::Rect actual, engine::Rect expected,
                                         float tolerance = 1e-3f) {
  auto near = [tolerance](float a, float b) { return std::fabs(a - b) <= tolerance; };
  if (near(actual.x, expected.x) && near(actual.y, expected.y) &&
      near(actual.width, expected.width) && near(actual.height, expected.height))
    return testing::AssertionSuccess();
  auto text = [](engine::Rect r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           ", " + std::to_string(r.height) + ")";
  };
  return testing::AssertionFailure() << "rect " << text(actual) << " is not " << text(expected);
}

class GuiTest : public viewertest::ViewerStateTest {};

}  // namespace guitest
