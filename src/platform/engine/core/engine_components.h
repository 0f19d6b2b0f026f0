#pragma once
// The engine's own components in scene files, and the ".mat" material loader.

namespace engine {

// Registers MeshRenderer (enabled, material, materials), BoxCollider (enabled,
// center, size), SphereCollider (enabled, center, radius) and Camera (enabled,
// fieldOfView, nearClipPlane, farClipPlane) and AudioSource (enabled, clip,
// loop, volume) with the component registry, and the ".mat" and audio loaders
// with Resources. Calling it again changes nothing.
void RegisterEngineComponents();

}  // namespace engine
