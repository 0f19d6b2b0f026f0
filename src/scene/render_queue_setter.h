#pragma once
// Sets the render queues of the materials of its object's renderer, once, at
// Awake (before the object is first drawn): material i gets renderQueues[i]
// while i is below both counts. The renderer's own material copies are
// changed, never the shared material assets.

#include <vector>

#include "platform/engine/core/mono_behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class RenderQueueSetter : public engine::MonoBehaviour {
 public:
  static constexpr int kDefaultRenderQueue = 3000;

  std::vector<int> renderQueues{kDefaultRenderQueue};

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  void Awake() override { ApplyRenderQueues(); }
  // Without a renderer on the object it does nothing (one warning).
  void ApplyRenderQueues();

  std::string typeName() const override { return "RenderQueueSetter"; }
};

}  // namespace viewer
