#pragma once
// The user-interface module's event system (a module of the engine World).
// Each frame, after input and before Update, it routes the primary pointer:
// the press goes to the topmost element under the pointer (the last drawn,
// canvas.h) that catches it, a graphic with `raycastTarget` or a control, and
// from there to the control on that object or the nearest above it. A
// release over the same control clicks it, if the control is active and
// interactable; a press on anything else clicks nothing. Like the original
// engine's, the module does not hide the pointer from Input: the gesture hub
// still sees the press and the release.
//
// Every click attempt that reaches a control, and every click asked for by
// path (the scenario's `ui-click`), gives a `ui-click` trace record: the
// control's path, `handled` and the listeners that ran, or the reason why
// nothing ran.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/object.h"
#include "platform/engine/math/vector.h"

namespace engine {

class GameObject;
class Selectable;

class EventSystem {
 public:
  EventSystem() = default;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The current run's event system; its frame hook is installed on first use.
  static EventSystem& Current();

  // Clicks the control on `go` (nullptr: nothing at the path) with the
  // frame's pointer events, before Update. `path` names it in the trace.
  void QueueClick(GameObject* go, std::string path);
  // Clicks the control on `go` now and traces it; returns the record's fields.
  nlohmann::json Click(GameObject* go, const std::string& path, const char* source);

  // The object whose element catches the pointer at a top-left point, or nullptr.
  static GameObject* Raycast(Vector2 topLeft);
  // The control on `go` or the nearest above it within its canvas, or nullptr.
  static Selectable* ControlOf(GameObject* go);

  // The frame's work: queued clicks, then the pointer's press and release.
  void ProcessFrame();

 private:
  void EnsureHooked();
  nlohmann::json ClickControl(Selectable* control, const std::string& path, const char* source);

  struct Queued {
    Ref<GameObject> object;
    bool hadObject = false;
    std::string path;
  };
  std::vector<Queued> queued_;
  Ref<Selectable> pressed_;
  bool hooked_ = false;
};

// "Root/Child/Grandchild" of a scene object.
std::string ScenePathOf(const GameObject* go);

}  // namespace engine
