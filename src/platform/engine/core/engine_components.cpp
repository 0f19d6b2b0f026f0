#include "platform/engine/core/engine_components.h"

#include <optional>
#include <string>

#include "platform/engine/anim/animator.h"
#include "platform/engine/audio/audio_loader.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/effects/particle_system.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/line_renderer.h"
#include "platform/engine/render/material_file.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/scene_types.h"
#include "platform/engine/ui/ui_components.h"

namespace engine {

namespace {

// "material" sets the first material, "materials" the whole list; the
// renderer's shared materials are the assets themselves (no copies).
template <class R>
void RendererFields(ComponentRegistry::Builder<R>& b) {
  b.template Property<bool>("enabled", &Renderer::enabled, &Renderer::set_enabled)
      .template Property<Ref<Material>>(
          "material", [](const R& m) { return Ref<Material>(m.sharedMaterial()); },
          [](R& m, Ref<Material> v) { m.set_sharedMaterial(v); })
      .template Property<std::vector<Ref<Material>>>(
          "materials", [](const R& m) { return m.sharedMaterials(); },
          [](R& m, std::vector<Ref<Material>> v) { m.set_sharedMaterials(std::move(v)); });
}

}  // namespace

void RegisterEngineComponents() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  ComponentRegistry& r = ComponentRegistry::Instance();

  auto mesh = r.Register<MeshRenderer>("MeshRenderer");
  RendererFields(mesh);
  mesh.Property<std::string>(
      "mesh", [](const MeshRenderer& m) { return std::string(PrimitiveMeshName(m.mesh())); },
      [](MeshRenderer& m, const std::string& name) {
        const std::optional<PrimitiveMesh> kind = ParsePrimitiveMesh(name);
        if (!kind) throw FieldError("unknown mesh \"" + name + "\" (plane, quad, cube or sphere)");
        m.set_mesh(*kind);
      });

  auto line = r.Register<LineRenderer>("LineRenderer");
  RendererFields(line);
  line.Property<std::vector<Vector3>>(
          "positions", [](const LineRenderer& l) { return l.positions(); },
          [](LineRenderer& l, std::vector<Vector3> v) { l.SetPositions(std::move(v)); })
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace);

  r.Register<ParticleSystem>("ParticleSystem")
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startSize", &ParticleSystem::startSize);

  r.Register<Animator>("Animator")
      .Property<bool>("enabled", &Animator::enabled, &Animator::set_enabled);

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

  RegisterUiComponents();
  RegisterMaterialLoader();
  RegisterAudioLoader();
}

}  // namespace engine
