#pragma once
// Particle systems: an effect that plays or is stopped where its transform is.
// Headless runs emit no particles; the renderer draws a playing system as a
// spot of `startColor`, `startSize` across, at its transform's position. Each
// start and stop is traced as a `particles` record with the world position
// (to 4 decimals).

#include "platform/engine/core/component.h"
#include "platform/engine/math/geometry.h"

namespace engine {

class ComponentRegistry;

class ParticleSystem final : public Component {
 public:
  Color startColor = Color::white();
  float startSize = 0.1f;  // world units

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Starts this system (and, with withChildren, the systems of the objects
  // below it, active in the hierarchy). A playing system goes on as it is.
  void Play(bool withChildren = true);
  // Stops this system (and its children's); a stopped one stays stopped.
  void Stop(bool withChildren = true);
  bool isPlaying() const { return playing_; }
  std::string typeName() const override { return "ParticleSystem"; }

 private:
  void SetPlaying(bool playing);
  bool playing_ = false;
};

}  // namespace engine
