/*
 * Fills the component registry and the resource loaders. The component types here register their
 * own fields, then the user-interface, material and audio modules add theirs through their own
 * functions.
 */
#include "platform/engine/core/engine_components.h"

#include "platform/engine/anim/animator.h"
#include "platform/engine/audio/audio_loader.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/effects/particle_system.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/line_renderer.h"
#include "platform/engine/render/material_file.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/scene_types.h"
#include "platform/engine/ui/ui_components.h"

namespace engine {

void RegisterEngineComponents() {
  // A function static lasts for the whole process, so a second run in the same process keeps the
  // first registration. It is set before the work starts, so a call made from within a
  // registration returns at once.
  static bool registered = false;
  if (registered) return;
  registered = true;
  ComponentRegistry& r = ComponentRegistry::Instance();

  MeshRenderer::RegisterFields(r);
  LineRenderer::RegisterFields(r);
  ParticleSystem::RegisterFields(r);
  Animator::RegisterFields(r);
  BoxCollider::RegisterFields(r);
  SphereCollider::RegisterFields(r);
  Camera::RegisterFields(r);
  AudioSource::RegisterFields(r);

  RegisterUiComponents();
  RegisterMaterialLoader();
  RegisterAudioLoader();
}

}  // namespace engine
