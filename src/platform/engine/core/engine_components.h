#pragma once
// The engine's own components in scene files, and the ".mat" material loader.

namespace engine {

// Registers MeshRenderer (enabled, material, materials), BoxCollider (enabled,
// center, size), SphereCollider (enabled, center, radius), Camera (enabled,
// fieldOfView, nearClipPlane, farClipPlane), AudioSource (enabled, clip, loop,
// volume), LineRenderer (the renderer's fields, positions, startWidth,
// endWidth, startColor, endColor, useWorldSpace), ParticleSystem (startColor,
// startSize), Animator (enabled) and the user-interface module's components
// (RegisterUiComponents) with the component registry, and the ".mat" and
// audio loaders with Resources. Calling it again changes nothing.
void RegisterEngineComponents();

}  // namespace engine
