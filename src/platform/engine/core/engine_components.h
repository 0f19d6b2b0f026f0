#pragma once
// The engine's own components in scene files, and the ".mat" material loader.

namespace engine {

// Registers MeshRenderer, LineRenderer, ParticleSystem, Animator, BoxCollider,
// SphereCollider, Camera and AudioSource (each type's RegisterFields lists its
// fields) and the user-interface module's components (RegisterUiComponents)
// with the component registry, and the ".mat" and audio loaders with
// Resources. Calling it again changes nothing.
void RegisterEngineComponents();

}  // namespace engine
