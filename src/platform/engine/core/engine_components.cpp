#include "platform/engine/core/engine_components.h"

#include "platform/engine/audio/audio_loader.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/material_file.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/scene_types.h"

namespace engine {

void RegisterEngineComponents() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  ComponentRegistry& r = ComponentRegistry::Instance();

  // "material" sets the first material, "materials" the whole list; the
  // renderer's shared materials are the assets themselves (no copies).
  r.Register<MeshRenderer>("MeshRenderer")
      .Property<bool>("enabled", &Renderer::enabled, &Renderer::set_enabled)
      .Property<Ref<Material>>(
          "material", [](const MeshRenderer& m) { return Ref<Material>(m.sharedMaterial()); },
          [](MeshRenderer& m, Ref<Material> v) { m.set_sharedMaterial(v); })
      .Property<std::vector<Ref<Material>>>(
          "materials", [](const MeshRenderer& m) { return m.sharedMaterials(); },
          [](MeshRenderer& m, std::vector<Ref<Material>> v) {
            m.set_sharedMaterials(std::move(v));
          });

  r.Register<BoxCollider>("BoxCollider")
      .Property<bool>("enabled", &Collider::enabled, &Collider::set_enabled)
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);

  r.Register<SphereCollider>("SphereCollider")
      .Property<bool>("enabled", &Collider::enabled, &Collider::set_enabled)
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);

  r.Register<Camera>("Camera")
      .Property<bool>("enabled", &Camera::enabled, &Camera::set_enabled)
      .Property<float>("fieldOfView", &Camera::fieldOfView, &Camera::set_fieldOfView)
      .Property<float>("nearClipPlane", &Camera::nearClipPlane, &Camera::set_nearClipPlane)
      .Property<float>("farClipPlane", &Camera::farClipPlane, &Camera::set_farClipPlane);

  r.Register<AudioSource>("AudioSource")
      .Property<bool>("enabled", &AudioSource::enabled, &AudioSource::set_enabled)
      .Property<Ref<AudioClip>>(
          "clip", [](const AudioSource& a) { return Ref<AudioClip>(a.clip()); },
          [](AudioSource& a, Ref<AudioClip> v) { a.set_clip(v.lock()); })
      .Property<bool>("loop", &AudioSource::loop, &AudioSource::set_loop)
      .Property<float>("volume", &AudioSource::volume, &AudioSource::set_volume);

  RegisterMaterialLoader();
  RegisterAudioLoader();
}

}  // namespace engine
