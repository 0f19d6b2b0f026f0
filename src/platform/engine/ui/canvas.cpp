/*
 * Flattens the interface's transform trees into one draw-ordered list and finds the canvas above
 * an object. The list is rebuilt from the live scene at each call, so no cached order has to be
 * kept up to date.
 */
#include "platform/engine/ui/canvas.h"

#include <algorithm>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/scene/scene_types.h"
#include "platform/engine/ui/event_system.h"

namespace engine {

void Canvas::Awake() {
  // Called for its side effect: the first use installs the frame hook.
  EventSystem::Current();
}

Canvas* CanvasOf(const GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

namespace {
void Walk(GameObject* go, std::vector<GameObject*>& out) {
  // An inactive object cuts off its whole subtree, not just itself.
  if (!go->activeInHierarchy()) return;
  out.push_back(go);
  for (Transform* child : go->transform()->children()) Walk(child->gameObject(), out);
}
}  // namespace

std::vector<GameObject*> UiObjectsInDrawOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Object::FindObjectsOfType<Canvas>()) {
    if (!c->enabled()) continue;
    Transform* parent = c->transform()->parent();
    // The search starts at the parent because a canvas would find itself. Without this skip,
    // nested objects would be listed twice.
    if (parent && CanvasOf(parent->gameObject())) continue;  // drawn with its root canvas
    roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  std::vector<GameObject*> out;
  for (Canvas* c : roots) Walk(c->gameObject(), out);
  return out;
}

void Canvas::RegisterFields(ComponentRegistry& registry) {
  registry.Register<Canvas>("Canvas")
      .Property<bool>("enabled", &Canvas::enabled, &Canvas::set_enabled)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
