/*
 * Assigns configured render queues to a renderer's materials by index, and logs a warning instead
 * when the object has no renderer.
 */
#include "scene/render_queue_setter.h"

#include <string>

#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/scene_types.h"
#include "scene/scene_expectations.h"

namespace viewer {

void RenderQueueSetter::ApplyRenderQueues() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (!renderer) {
    engine::Debug::LogWarning("RenderQueueSetter on \"" + gameObject()->name() +
                              "\": the object has no renderer; no render queue is set");
    return;
  }
  // The renderer's own copies, read once.
  const std::vector<engine::Material*> materials = renderer->materials();
  // The shorter list sets the limit: with three materials and the single default entry, only
  // material 0 changes and the other two keep their queues.
  for (size_t i = 0; i < materials.size() && i < renderQueues.size(); ++i) {
    // An empty material slot is skipped but still uses up its index, so later entries stay matched
    // to their materials.
    if (materials[i]) materials[i]->set_renderQueue(renderQueues[i]);
  }
}

void RenderQueueSetter::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<RenderQueueSetter>("RenderQueueSetter")
      .Field("renderQueues", &RenderQueueSetter::renderQueues)
      .Expects([](const RenderQueueSetter& s) {
        return Unless(s.GetComponent<engine::Renderer>() != nullptr,
                      "no renderer on its object, so it does nothing");
      });
}

}  // namespace viewer
