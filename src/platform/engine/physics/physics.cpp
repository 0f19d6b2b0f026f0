#include "platform/engine/physics/physics.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/object.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  bool found = false;
  RaycastHit best;
  // Colliders on objects active in the hierarchy, in creation order (as
  // FindObjectsOfType gives them, without building its list: gaze rays cast
  // every frame); the first of equally near hits wins. A collider's ray test
  // creates and destroys nothing.
  for (Component* component : ObjectRegistry::Current().componentsInOrder()) {
    GameObject* go = component->gameObject();
    if (!go || go->isPrefab() || !go->activeInHierarchy()) continue;
    auto* c = dynamic_cast<Collider*>(component);
    if (!c) continue;
    const int layer = c->gameObject()->layer();
    if (layer < 0 || layer > 31 || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0)
      continue;
    RaycastHit h;
    if (!c->Raycast(ray, h, maxDistance)) continue;
    if (!found || h.distance < best.distance) {
      best = h;
      found = true;
    }
  }
  if (found) hit = best;
  return found;
}

}  // namespace engine
