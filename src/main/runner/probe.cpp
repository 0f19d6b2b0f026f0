/*
 * Builds the JSON record of one scene object by reading its Transform and then asking for
 * component types one after another. ProbeRecord takes the object as const and just reads it; an
 * absent component leaves its key out, so readers must test for keys. Coordinates, angles and
 * other fractional numbers go through Round, which drops floating-point noise and settles on one
 * spelling for zero.
 */
#include "main/runner/probe.h"

#include <cmath>

#include "platform/engine/anim/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/effects/particle_system.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/line_renderer.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/scene_types.h"

namespace runner {

namespace {

double Round(double v) {
  // -0.00004 becomes round(-0.4) / 10000, which is -0.0; it compares equal to 0.0, so the next
  // line swaps it for plain zero.
  const double r = std::round(v * 10000.0) / 10000.0;
  return r == 0.0 ? 0.0 : r;  // no "-0"
}

nlohmann::json Triple(engine::Vector3 v) {
  return {Round(v.x), Round(v.y), Round(v.z)};
}

// Euler angles near a full turn read as 0.
engine::Vector3 Angles(engine::Vector3 e) {
  // The rounded value is what gets compared: 359.99997 would be written as 360, so it becomes 0,
  // while 359.5 is returned unchanged.
  auto wrap = [](float a) { return Round(a) >= 360.0 ? 0.0f : a; };
  return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

}  // namespace

nlohmann::json ProbeRecord(const engine::GameObject& object) {
  const engine::Transform* t = object.transform();
  nlohmann::json record = {{"object", object.name()},
                           {"active", object.activeInHierarchy()},
                           {"position", Triple(t->position())},
                           {"rotation", Triple(Angles(t->eulerAngles()))}};
  // The components besides the Transform, so a removed behaviour shows.
  nlohmann::json components = nlohmann::json::array();
  for (const engine::Component* c : object.components())
    if (c != t) {
      // The scene files' name of the type where it has one.
      const engine::ComponentType* type = engine::ComponentRegistry::Instance().TypeOf(*c);
      // A type missing from the registry falls back to its own typeName, so it is still listed.
      components.push_back(type ? type->name : c->typeName());
    }
  record["components"] = std::move(components);
  if (const auto* camera = object.GetComponent<engine::Camera>())
    record["fieldOfView"] = Round(camera->fieldOfView());
  if (const auto* renderer = object.GetComponent<engine::Renderer>()) {
    nlohmann::json materials = nlohmann::json::array();
    for (const engine::Ref<engine::Material>& m : renderer->sharedMaterials()) {
      if (const engine::Material* mat = m.lock()) {
        materials.push_back({{"name", mat->name()}, {"renderQueue", mat->renderQueue()}});
      } else {
        // A reference that no longer locks is written as null, so that array positions keep
        // matching the material slots.
        materials.push_back(nullptr);
      }
    }
    record["materials"] = std::move(materials);
  }
  if (const auto* line = object.GetComponent<engine::LineRenderer>()) {
    nlohmann::json points = nlohmann::json::array();
    for (engine::Vector3 p : line->positions()) points.push_back(Triple(p));
    record["line"] = {{"positions", std::move(points)}, {"useWorldSpace", line->useWorldSpace}};
  }
  if (const auto* ps = object.GetComponent<engine::ParticleSystem>())
    record["particlesPlaying"] = ps->isPlaying();
  if (const auto* animator = object.GetComponent<engine::Animator>()) {
    nlohmann::json parameters = nlohmann::json::object();
    for (const engine::AnimatorParameter& p : animator->parameters()) {
      // The animator holds one numeric value whatever the type: a trigger or bool is true when it
      // is not 0, and an int loses its decimals in the cast.
      switch (p.type) {
        case engine::AnimatorParameterType::Trigger:
        case engine::AnimatorParameterType::Bool:
          parameters[p.name] = p.value != 0.0;
          break;
        case engine::AnimatorParameterType::Float:
          parameters[p.name] = Round(p.value);
          break;
        case engine::AnimatorParameterType::Int:
          parameters[p.name] = static_cast<long long>(p.value);
          break;
      }
    }
    record["animator"] = std::move(parameters);
  }
  if (const auto* audio = object.GetComponent<engine::AudioSource>())
    record["audioPlaying"] = audio->isPlaying();
  return record;
}

}  // namespace runner
