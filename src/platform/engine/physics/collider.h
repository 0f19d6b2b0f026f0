#pragma once
// Colliders for ray casts: boxes and spheres in their object's space.

#include "platform/engine/core/component.h"
#include "platform/engine/math/geometry.h"

namespace engine {

class Collider;
class ComponentRegistry;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;
  class Transform* transform() const;
};

// A change of the enabled flag is traced (kind `enabled`).
class Collider : public EnabledComponent {
 public:
  // Casts against this collider alone; true on a hit within maxDistance. A
  // disabled collider, or one on an object inactive in the hierarchy, is not
  // hit, as in the physics ray cast.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

 protected:
  // The shape's own test, flags aside.
  virtual bool CastShape(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;

 private:
  void OnEnabledFlagChanged() final;
};

class BoxCollider final : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  bool CastShape(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
  std::string typeName() const override { return "BoxCollider"; }
};

class SphereCollider final : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  bool CastShape(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
  std::string typeName() const override { return "SphereCollider"; }
};

}  // namespace engine
