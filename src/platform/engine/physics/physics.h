#pragma once
// Scene ray casts. The default layer mask takes every layer but layer 2
// ("Ignore Raycast"); disabled colliders and inactive objects are not hit.

#include <limits>

#include "platform/engine/physics/collider.h"

namespace engine {

struct Physics {
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
  // Nearest hit within maxDistance.
  static bool Raycast(const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
