#pragma once
// A screen-space overlay canvas: the root of a user-interface tree. It covers
// the screen; canvases are drawn by `sortingOrder` (lower first, equal ones in
// creation order), and within a canvas its objects depth first, a parent
// before its children, so a later sibling lies on top of an earlier one.

#include <string>
#include <vector>

#include "platform/engine/core/mono_behaviour.h"

namespace engine {

class Graphic;
class ComponentRegistry;
class GameObject;

class Canvas final : public MonoBehaviour {
 public:
  int sortingOrder = 0;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Starts the run's event system, so that the pointer reaches the controls.
  void Awake() override;
  std::string typeName() const override { return "Canvas"; }
};

// The canvas an element belongs to: the nearest Canvas on its object or
// above it, or nullptr.
Canvas* CanvasOf(const GameObject* go);

// The objects of every active, enabled root canvas in draw order (the last
// lies on top), with only the objects active in the hierarchy. The renderer
// draws the graphics on them in this order; the event system hit-tests it
// backwards.
std::vector<GameObject*> UiObjectsInDrawOrder();

}  // namespace engine
