// The beam: its length over time, the line's second point, and the hit
// effect placed, played and stopped by a ray along the up axis.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/effects/particle_system.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/line_renderer.h"
#include "scene/beam_emitter.h"

namespace viewer {
namespace {

using engine::GameObject;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A beam at the origin pointing up (defaults: 1.0 long, 0.5 per second) with
// its line in its own space, a hit effect far away, and 60 frames a second.
struct BeamRig {
  BeamRig() {
    GameObject* go = GameObject::Create("Beam");
    line = go->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    line->SetPosition(0, {0, 0.1f, 0});
    line->SetPosition(1, {0, 0, 0});
    effect = GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    effect->transform()->set_position({9, 9, 9});
    beam = go->AddComponent<BeamEmitter>();
    beam->hitEffect = effect;
  }
  // A unit block whose lowest face is `bottom` units up the beam.
  engine::BoxCollider* Block(float bottom) {
    GameObject* b = GameObject::Create("Block");
    b->transform()->set_position({0, bottom + 0.5f, 0});
    return b->AddComponent<engine::BoxCollider>();
  }

  engine::Player player;
  engine::LineRenderer* line = nullptr;
  engine::ParticleSystem* effect = nullptr;
  BeamEmitter* beam = nullptr;
};

TEST(BeamEmitter, GrowsToFullLengthInTwoSecondsAndLandsExactly) {
  BeamRig rig;
  rig.beam->beamOn = true;
  rig.player.StepFrames(60);  // one second
  EXPECT_NEAR(rig.beam->beamLength, 0.5f, 1e-4f);
  ExpectNear(rig.line->GetPosition(1), {0, rig.beam->beamLength, 0}, 0);
  rig.player.StepFrames(59);
  EXPECT_LT(rig.beam->beamLength, 0.992f);
  // The 120th frame ends 2.0 seconds of frame time; single-precision steps
  // leave it a hair short, and the next step lands exactly on the full length.
  rig.player.Step();
  EXPECT_NEAR(rig.beam->beamLength, 1.0f, 1e-5f);
  rig.player.Step();
  EXPECT_EQ(rig.beam->beamLength, 1.0f);
  rig.player.StepFrames(10);
  EXPECT_EQ(rig.beam->beamLength, 1.0f);
  EXPECT_EQ(rig.line->GetPosition(1), (Vector3{0, 1, 0}));
  EXPECT_EQ(rig.line->GetPosition(0), (Vector3{0, 0.1f, 0}));  // the scene's point 0 stays

  // Switched off, it shrinks at the same rate.
  rig.beam->beamOn = false;
  rig.player.StepFrames(30);
  EXPECT_NEAR(rig.beam->beamLength, 0.75f, 1e-4f);
  rig.player.StepFrames(91);
  EXPECT_EQ(rig.beam->beamLength, 0.0f);
}

TEST(BeamEmitter, EffectIsStoppedUntilTheBeamReachesABlockThenFollowsTheHit) {
  BeamRig rig;
  rig.effect->Play();  // playing elsewhere: the beam's first miss stops it
  engine::BoxCollider* block = rig.Block(0.8f);
  rig.beam->beamOn = true;
  int firstHitFrame = -1;
  for (int frame = 0; frame < 120 && firstHitFrame < 0; ++frame) {
    rig.player.Step();
    if (rig.effect->isPlaying()) {
      firstHitFrame = frame;
    } else {
      ExpectNear(rig.effect->transform()->position(), {9, 9, 9});
    }
  }
  // 0.8 units at 0.5 per second: the 96th frame, about 1.6 seconds.
  EXPECT_NEAR(firstHitFrame, 95, 1);
  ExpectNear(rig.effect->transform()->position(), {0, 0.8f, 0});

  // The block comes nearer: the effect follows the hit point.
  block->transform()->set_position({0, 0.9f, 0});
  rig.player.Step();
  ExpectNear(rig.effect->transform()->position(), {0, 0.4f, 0});
  EXPECT_TRUE(rig.effect->isPlaying());

  // The block goes: nothing on the beam, the effect stops.
  engine::Object::Destroy(block->gameObject());
  rig.player.StepFrames(2);
  EXPECT_FALSE(rig.effect->isPlaying());
}

TEST(BeamEmitter, SwitchedOffTheEffectIsLeftAsItWas) {
  BeamRig rig;
  engine::BoxCollider* block = rig.Block(0.2f);
  rig.beam->beamOn = true;
  rig.player.StepFrames(60);
  ASSERT_TRUE(rig.effect->isPlaying());
  rig.beam->beamOn = false;
  engine::Object::Destroy(block->gameObject());  // no hit any more, but no ray either
  rig.player.StepFrames(60);
  EXPECT_TRUE(rig.effect->isPlaying());
  ExpectNear(rig.effect->transform()->position(), {0, 0.2f, 0});
}

TEST(BeamEmitter, RayRunsAlongTheObjectsUpAxisOnly) {
  BeamRig rig;
  rig.beam->transform()->set_rotation(engine::Quaternion::Euler(0, 0, -90));  // up is +x
  GameObject* side = GameObject::Create("Side");
  side->transform()->set_position({0.8f, 0, 0});
  side->AddComponent<engine::BoxCollider>();  // from x = 0.3
  GameObject* above = GameObject::Create("Above");
  above->transform()->set_position({0, 0.6f, 0});
  above->AddComponent<engine::BoxCollider>();  // from y = 0.1: not on the beam now
  rig.beam->beamOn = true;
  rig.player.StepFrames(120);
  EXPECT_TRUE(rig.effect->isPlaying());
  ExpectNear(rig.effect->transform()->position(), {0.3f, 0, 0});
}

TEST(BeamEmitter, WithoutALineRendererItDoesNothingWithOneWarning) {
  engine::Player player;
  auto* beam = GameObject::Create("Bare")->AddComponent<BeamEmitter>();
  beam->beamOn = true;
  player.StepFrames(10);
  EXPECT_EQ(beam->beamLength, 0.0f);
  int warnings = 0;
  for (const engine::LogEntry& e : player.log())
    if (e.level == engine::LogLevel::Warning) ++warnings;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace viewer
