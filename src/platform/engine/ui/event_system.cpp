/*
 * Turns pointer input and queued click requests into control presses once per frame. The frame
 * hook runs ProcessFrame, which empties the queue first and then handles the press before the
 * release. Both routes end in ClickControl, which checks the control's state, presses it and emits
 * the trace record. The pressed control is kept between frames, since press and release usually
 * fall in different ones.
 */
#include "platform/engine/ui/event_system.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/core/world.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/selectable.h"

namespace engine {

std::string ScenePathOf(const GameObject* go) {
  std::string path;
  // Climbs from the object to its root, putting each name in front: "Child" becomes "Root/Child".
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
  return path;
}

EventSystem& EventSystem::Current() {
  EventSystem& es = World::Current().module<EventSystem>();
  es.EnsureHooked();
  return es;
}

void EventSystem::EnsureHooked() {
  // Current() comes through here at every call; without the flag each call would add another hook
  // and process the frame again.
  if (hooked_) return;
  hooked_ = true;
  // The hook goes with the player, before its world and this module.
  Player::Current().AddFrameHook(FramePhase::BeforeUpdate, this, [this] { ProcessFrame(); });
}

GameObject* EventSystem::Raycast(Vector2 topLeft) {
  const std::vector<GameObject*> order = UiObjectsInDrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* go = *it;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) continue;
    bool catches = false;
    for (Graphic* g : go->GetComponents<Graphic>())
      if (g->enabled() && g->raycastTarget) catches = true;
    // A control catches the pointer even without a graphic. Its interactable flag is not consulted
    // here, so a disabled-looking control still covers what lies beneath it.
    for (Selectable* s : go->GetComponents<Selectable>())
      if (s->enabled()) catches = true;
    if (catches && rt->screenRect().Contains(topLeft)) return go;
  }
  return nullptr;
}

Selectable* EventSystem::ControlOf(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    GameObject* at = t->gameObject();
    for (Selectable* s : at->GetComponents<Selectable>())
      if (s->enabled()) return s;
    // Tested after the controls, so one on the canvas's own object is still found.
    if (at->GetComponent<Canvas>()) break;  // not past its canvas
  }
  return nullptr;
}

void EventSystem::QueueClick(GameObject* go, std::string path) {
  // Records whether there was an object at all, because the reference may no longer resolve when
  // the queue is processed.
  queued_.push_back({go, go != nullptr, std::move(path)});
}

nlohmann::json EventSystem::ClickControl(Selectable* control, const std::string& path,
                                         const char* source) {
  nlohmann::json fields = {{"path", path}, {"source", source}};
  fields["control"] = control->typeName();
  if (!control->IsActive()) {
    fields["handled"] = false;
    fields["reason"] = "inactive";
  } else if (!control->interactable()) {
    fields["handled"] = false;
    fields["reason"] = "not interactable";
  } else {
    fields["handled"] = true;
    // The toggle's value below is read after this call, so the record holds the state the press
    // left behind.
    fields["listeners"] = control->Press();
    if (auto* toggle = dynamic_cast<Toggle*>(control)) fields["value"] = toggle->isOn();
  }
  Trace::Emit("ui-click", fields);
  return fields;
}

nlohmann::json EventSystem::Click(GameObject* go, const std::string& path, const char* source) {
  auto refuse = [&](const char* reason) {
    nlohmann::json fields = {
        {"path", path}, {"source", source}, {"handled", false}, {"reason", reason}};
    Trace::Emit("ui-click", fields);
    return fields;
  };
  if (!go) return refuse("no object at the path");
  Selectable* control = nullptr;
  // Prefers the first enabled control. If none is enabled, the last one stays chosen, so the click
  // is reported as "inactive" rather than "not a control".
  for (Selectable* s : go->GetComponents<Selectable>()) {
    control = s;
    if (s->enabled()) break;
  }
  if (!control) return refuse("not a control");
  return ClickControl(control, path, source);
}

void EventSystem::ProcessFrame() {
  if (!queued_.empty()) {
    std::vector<Queued> due;
    // Swapping first means a click queued by a listener waits for the next frame and cannot
    // disturb this loop.
    due.swap(queued_);
    for (const Queued& q : due) {
      GameObject* go = q.object.lock();
      if (q.hadObject && !go) {
        Click(nullptr, q.path, "ui-click");
      } else {
        Click(go, q.path, "ui-click");
      }
    }
  }
  const Vector3 mouse = Input::mousePosition();
  // Mouse y grows upward while hit testing counts from the top: at height 600, y 450 becomes 150.
  const Vector2 topLeft(mouse.x, static_cast<float>(Screen::height()) - mouse.y);
  if (Input::GetMouseButtonDown(0)) pressed_ = ControlOf(Raycast(topLeft));
  if (Input::GetMouseButtonUp(0)) {
    Selectable* pressed = pressed_.lock();
    // Cleared whatever the outcome, so a later release needs a new press.
    pressed_ = nullptr;
    // Compares controls, not objects: pressing a button's label and releasing on its background
    // still clicks.
    if (pressed && ControlOf(Raycast(topLeft)) == pressed) {
      ClickControl(pressed, ScenePathOf(pressed->gameObject()), "tap");
    }
  }
}

}  // namespace engine
