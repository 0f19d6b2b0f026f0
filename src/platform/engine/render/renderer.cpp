/*
 * Keeps a renderer's list of material slots and swaps an asset for a private copy when a caller
 * asks for a material of its own. The shared accessors read and replace slots without copying;
 * material() and materials() both go through InstanceSlot. The copies made are remembered, which
 * is how a later call knows not to copy again.
 */
#include "platform/engine/render/renderer.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/engine/core/enabled_flag.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/render/renderer_fields.h"
#include "platform/engine/scene/scene_types.h"

namespace engine {

void Renderer::OnEnabledFlagChanged() {
  TraceEnabledChange(*this, enabled());
}

bool Renderer::isVisible() const {
  const GameObject* go = gameObject();
  return enabled() && go && go->activeInHierarchy();
}

Material* Renderer::sharedMaterial() const {
  return shared_.empty() ? nullptr : shared_[0].lock();
}

// Replaces the first slot only; the others stay as they are.
void Renderer::set_sharedMaterial(Ref<Material> m) {
  if (shared_.empty())
    shared_.push_back(m);
  else
    shared_[0] = m;
}

void Renderer::set_sharedMaterials(std::vector<Ref<Material>> ms) {
  shared_ = std::move(ms);
}

bool Renderer::IsOwnCopy(const Material* m) const {
  return std::any_of(copies_.begin(), copies_.end(),
                     [&](const Ref<Material>& c) { return c.lock() == m; });
}

Material* Renderer::InstanceSlot(size_t i) {
  Material* m = shared_[i].lock();
  // The null test comes first, so an empty slot stays empty. If a new asset has been put in the
  // slot since, it isn't among the copies and gets a copy of its own.
  if (!m || IsOwnCopy(m)) return m;
  Material* copy = Material::CreateCopy(*m);
  copy->set_owner(this);
  copies_.emplace_back(copy);
  shared_[i] = copy;
  return copy;
}

Material* Renderer::material() {
  return shared_.empty() ? nullptr : InstanceSlot(0);
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  out.reserve(shared_.size());
  // Works slot by slot: one asset in two slots ends up as two separate copies.
  for (size_t i = 0; i < shared_.size(); ++i) out.push_back(InstanceSlot(i));
  return out;
}

void MeshRenderer::RegisterFields(ComponentRegistry& registry) {
  auto mesh = registry.Register<MeshRenderer>("MeshRenderer");
  RendererFields(mesh);
  mesh.Property<std::string>(
      "mesh", [](const MeshRenderer& m) { return std::string(PrimitiveMeshName(m.mesh())); },
      [](MeshRenderer& m, const std::string& name) {
        // An unknown name throws before the renderer is touched, so its mesh stays as it was.
        const std::optional<PrimitiveMesh> kind = ParsePrimitiveMesh(name);
        if (!kind) throw FieldError("unknown mesh \"" + name + "\" (plane, quad, cube or sphere)");
        m.set_mesh(*kind);
      });
}

}  // namespace engine
