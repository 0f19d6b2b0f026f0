#pragma once
// Renderers draw their object with materials. `material()`/`materials()` give
// the renderer its own copies on first use and put them in its slots, so the
// material assets themselves stay untouched; `sharedMaterial()` is what the
// slot holds: the asset until a copy was made, the copy afterwards.

#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"

namespace engine {

class ComponentRegistry;

// A change of the enabled flag is traced (kind `enabled`).
class Renderer : public EnabledComponent {
 public:
  // Visible: enabled on an object active in the hierarchy.
  bool isVisible() const;

  Material* sharedMaterial() const;
  void set_sharedMaterial(Ref<Material> m);
  const std::vector<Ref<Material>>& sharedMaterials() const { return shared_; }
  void set_sharedMaterials(std::vector<Ref<Material>> ms);
  // The renderer's own copy of its first material (made on first call).
  Material* material();
  void set_material(Ref<Material> m) { set_sharedMaterial(m); }
  // Own copies of every material (made on first call).
  std::vector<Material*> materials();
  std::string typeName() const override { return "Renderer"; }

 private:
  // The slot's material, replaced by the renderer's own copy on first use.
  Material* InstanceSlot(size_t i);
  bool IsOwnCopy(const Material* m) const;
  void OnEnabledFlagChanged() final;
  std::vector<Ref<Material>> shared_;
  std::vector<Ref<Material>> copies_;  // copies this renderer made (registry-owned)
};

// Draws one of the engine's built-in meshes (a plane unless set).
class MeshRenderer final : public Renderer {
 public:
  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  PrimitiveMesh mesh() const { return mesh_; }
  void set_mesh(PrimitiveMesh m) { mesh_ = m; }
  std::string typeName() const override { return "MeshRenderer"; }

 private:
  PrimitiveMesh mesh_ = PrimitiveMesh::Plane;
};

}  // namespace engine
