#pragma once
// Helpers for the app shell's tests: a menu handler double that writes down
// every call it gets, a shell built from real engine objects, and a fixture
// that puts the application-wide static state back between tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_main.h"
#include "app/app_view.h"
#include "app/menu_handler_base.h"
#include "app/touch_input.h"
#include "app/view_state_controller.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/time.h"
#include "support/viewer_state.h"

namespace shelltest {

// The demo project, whose resources the screens load.
inline std::string DemoProject() {
  return std::string(ARVIEWER_SOURCE_DIR) + "/examples/demo";
}

// Options menu handler double: records each call as text, with the view
// state at the time for the calls whose timing matters.
class RecordingMenuHandler : public viewer::MenuHandlerBase {
 public:
  std::vector<std::string> calls;
  int drawFalse = 0;
  int drawTrue = 0;

  void OnCameraTap() override { calls.push_back("OnCameraTap"); }
  void Draw(bool visible) override {
    ++(visible ? drawTrue : drawFalse);
    const engine::GuiPass* pass = engine::Player::Current().currentGuiPass();
    drawLog.push_back(std::string(visible ? "true" : "false") + "@" +
                      (pass ? std::to_string(static_cast<int>(pass->type)) : "none"));
  }
  void Unbind() override { calls.push_back("Unbind"); }
  void Bind() override {
    calls.push_back(std::string("Bind in ") +
                    viewer::AppViewName(viewer::ViewStateController::currentView));
  }
  void RemoveInfoRequested(const engine::Delegate<>& cb) override {
    calls.push_back("RemoveInfoRequested");
    InfoRequested.Remove(cb);
  }
  void AddInfoRequested(const engine::Delegate<>& cb) override {
    calls.push_back("AddInfoRequested");
    InfoRequested.Add(cb);
  }
  void RemoveCloseRequested(const engine::Delegate<>& cb) override {
    calls.push_back("RemoveCloseRequested");
    CloseRequested.Remove(cb);
  }
  void AddCloseRequested(const engine::Delegate<>& cb) override {
    calls.push_back("AddCloseRequested");
    CloseRequested.Add(cb);
  }

  // Each Draw call as "true@N" / "false@N", N the GUI pass type.
  std::vector<std::string> drawLog;
};

// A shell on engine objects: "Menu" with the handler double, "Shell" with
// the controller and AppMain (AppMain added last, as a scene would list it).
struct Shell {
  RecordingMenuHandler* menu = nullptr;
  viewer::ViewStateController* controller = nullptr;
  viewer::AppMain* app = nullptr;
};

inline Shell MakeShell() {
  Shell s;
  s.menu = engine::GameObject::Create("Menu")->AddComponent<RecordingMenuHandler>();
  engine::GameObject* go = engine::GameObject::Create("Shell");
  s.controller = go->AddComponent<viewer::ViewStateController>();
  s.controller->menuHandler = s.menu;
  s.app = go->AddComponent<viewer::AppMain>();
  s.app->viewController = s.controller;
  return s;
}

class StaticStateTest : public viewertest::ViewerStateTest {};

}  // namespace shelltest
