// Particle systems: play and stop with their children, traced with position.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/effects/particle_system.h"

namespace engine {
namespace {

TEST(ParticleSystem, PlayAndStopReachTheChildrenAndAreTracedOnChange) {
  Player player;
  std::vector<nlohmann::json> traced;
  // Records of other kinds are dropped, so the expected list holds nothing but plays and stops.
  player.SetTraceSink([&](const TraceRecord& r) {
    if (r.kind == "particles") traced.push_back(r.fields);
  });
  GameObject* sparks = GameObject::Create("Sparks");
  sparks->transform()->set_position({1, 2, 3});
  GameObject* glow = GameObject::Create("Glow");
  // Without keeping its world pose, Glow sits at zero offset from Sparks, which is why it is
  // traced at (1, 2, 3) too.
  glow->transform()->SetParent(sparks->transform(), false);
  auto* parent = sparks->AddComponent<ParticleSystem>();
  auto* child = glow->AddComponent<ParticleSystem>();
  EXPECT_FALSE(parent->isPlaying());

  // The parent is traced before its child, and the expected list depends on that order.
  parent->Play();
  parent->Play();  // already playing: nothing new
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  parent->Stop(false);  // only itself
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  sparks->transform()->set_position({0, 0.8f, 0});  // traced as 0.8, to 4 decimals
  // The parent is already stopped and adds no record, yet the call must still reach the child, now
  // traced at the moved position.
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
  parent->Play(false);

  const std::vector<nlohmann::json> expected = {
      {{"object", "Sparks"}, {"op", "play"}, {"position", {1.0, 2.0, 3.0}}},
      {{"object", "Glow"}, {"op", "play"}, {"position", {1.0, 2.0, 3.0}}},
      {{"object", "Sparks"}, {"op", "stop"}, {"position", {1.0, 2.0, 3.0}}},
      {{"object", "Glow"}, {"op", "stop"}, {"position", {0.0, 0.8, 0.0}}},
      {{"object", "Sparks"}, {"op", "play"}, {"position", {0.0, 0.8, 0.0}}},
  };
  // The comparison is exact: 0.8f widened to double is about 0.80000001, so it matches 0.8 only
  // because positions are rounded.
  EXPECT_EQ(traced, expected);
  EXPECT_FALSE(child->isPlaying());
}

}  // namespace
}  // namespace engine
