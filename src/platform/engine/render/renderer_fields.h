#pragma once
// The scene fields that every renderer type registers before its own.

#include <utility>
#include <vector>

#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/scene_types.h"

namespace engine {

// "material" sets the first material, "materials" the whole list; the
// renderer's shared materials are the assets themselves (no copies).
template <class R>
void RendererFields(ComponentRegistry::Builder<R>& b) {
  b.template Property<bool>("enabled", &Renderer::enabled, &Renderer::set_enabled)
      .template Property<Ref<Material>>(
          "material", [](const R& m) { return Ref<Material>(m.sharedMaterial()); },
          [](R& m, Ref<Material> v) { m.set_sharedMaterial(v); })
      .template Property<std::vector<Ref<Material>>>(
          "materials", [](const R& m) { return m.sharedMaterials(); },
          [](R& m, std::vector<Ref<Material>> v) { m.set_sharedMaterials(std::move(v)); });
}

}  // namespace engine
