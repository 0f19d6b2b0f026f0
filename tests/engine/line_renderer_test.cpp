// Line renderers: points in local or world space, bad indices, scene fields.

#include <gtest/gtest.h>

#include "platform/engine/anim/animator.h"
#include "platform/engine/core/engine_components.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/effects/particle_system.h"
#include "platform/engine/render/line_renderer.h"
#include "platform/engine/scene/scene_loader.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Points are stored exactly as given, and useWorldSpace decides how they are read, so switching it
// moves the line without another SetPosition.
TEST(LineRenderer, LocalPointsFollowTheObjectAndWorldPointsDoNot) {
  Player player;
  GameObject* go = GameObject::Create("Beam");
  go->transform()->set_position({0, 1, 0});
  go->transform()->set_rotation(Quaternion::Euler(0, 0, 90));  // up turns to -x
  auto* line = go->AddComponent<LineRenderer>();
  // Index 1 is accepted with no call to set_positionCount, so a new renderer already holds at
  // least two points.
  line->SetPosition(1, {0, 2, 0});
  ExpectNear(line->WorldPosition(1), {0, 2, 0});  // world space by default
  line->useWorldSpace = false;
  // Point 0 was left at zero, so in local space it lands on the object's own position.
  ExpectNear(line->WorldPosition(0), {0, 1, 0});
  // The quarter turn takes (0, 2, 0) to (-2, 0, 0), and the object's position (0, 1, 0) is then
  // added.
  ExpectNear(line->WorldPosition(1), {-2, 1, 0});
}

TEST(LineRenderer, AnIndexOutOfRangeIsReportedOnceAndChangesNothing) {
  Player player;
  auto* line = GameObject::Create("Beam")->AddComponent<LineRenderer>();
  line->set_positionCount(1);
  // With one point only index 0 is valid. Index 1 is just past the end and must not grow the line,
  // and -1 is below the start.
  line->SetPosition(1, {0, 1, 0});
  line->SetPosition(-1, {0, 1, 0});
  ASSERT_EQ(line->positionCount(), 1);
  EXPECT_EQ(line->GetPosition(0), Vector3::zero());
  int errors = 0;
  // Every Error entry in the log is counted, so the two bad calls must share one report and
  // nothing else in the test may log an error.
  for (const LogEntry& e : player.log())
    if (e.level == LogLevel::Error) ++errors;
  EXPECT_EQ(errors, 1);
}

TEST(LineRenderer, EffectComponentsLoadTheirSceneFields) {
  // The scene names its components by type string, so the engine's types are registered before the
  // load.
  RegisterEngineComponents();
  Player player;
  SceneLoader loader{Project()};
  loader.LoadSceneText(R"({"objects": [
      {"name": "Beam", "components": [
        {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [0, 0.5, 0]],
          "startWidth": 0.05, "endWidth": 0.02, "startColor": [1, 0, 0],
          "endColor": [1, 1, 0, 0.5], "useWorldSpace": false, "enabled": false}},
        {"type": "Animator", "fields": {"enabled": false}}]},
      {"name": "Sparks", "components": [
        {"type": "ParticleSystem", "fields": {"startColor": [0, 1, 1], "startSize": 0.2}}]}
    ]})",
                       "effects.json");
  // The search finds the line although the scene disables it, and the Animator below likewise.
  auto* line = Object::FindObjectOfType<LineRenderer>();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), (Vector3{0, 0.5f, 0}));
  EXPECT_FLOAT_EQ(line->startWidth, 0.05f);
  EXPECT_FLOAT_EQ(line->endWidth, 0.02f);
  // The scene gives startColor three numbers, so alpha becomes 1; endColor gives four and keeps
  // its 0.5.
  EXPECT_EQ(line->startColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(line->endColor, (Color{1, 1, 0, 0.5f}));
  EXPECT_FALSE(line->useWorldSpace);
  EXPECT_FALSE(line->enabled());
  EXPECT_FALSE(Object::FindObjectOfType<Animator>()->enabled());
  auto* ps = Object::FindObjectOfType<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->startColor, (Color{0, 1, 1, 1}));
  EXPECT_FLOAT_EQ(ps->startSize, 0.2f);
  EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
}  // namespace engine
