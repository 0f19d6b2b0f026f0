/*
 * Casts rays at boxes and spheres and checks which collider is hit, how far away, and with what
 * point and normal. Physics::Raycast searches all the colliders of the running Player, while a
 * collider's own Raycast tests that one alone, so shapes standing in front of each other don't
 * interfere. Each test therefore creates its Player before any object. Most rays start at the
 * origin and run along +z, so a hit distance can be read straight off the z positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/physics/collider.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/core/player.h"

namespace engine {
namespace {

void ExpectNear(Vector3 expected, Vector3 actual, float eps = 1e-4f) {
  EXPECT_NEAR(expected.x, actual.x, eps);
  EXPECT_NEAR(expected.y, actual.y, eps);
  EXPECT_NEAR(expected.z, actual.z, eps);
}

// An unscaled box is one unit wide, so its near face lies 0.5 before its position: a box at z = 5
// is hit at 4.5.
BoxCollider* MakeBox(const char* name, Vector3 position, Vector3 scale = Vector3::one(),
                     Quaternion rotation = {}) {
  GameObject* go = GameObject::Create(name);
  go->transform()->set_position(position);
  go->transform()->set_localScale(scale);
  go->transform()->set_rotation(rotation);
  return go->AddComponent<BoxCollider>();
}

const Ray kForward{{0, 0, 0}, {0, 0, 1}};

// The far box is created first, so the nearest hit can't come from creation order. The box aside
// spans x from 2.5 to 3.5, clear of the ray.
TEST(Physics, RaycastReturnsTheNearestHit) {
  Player player;
  MakeBox("far", {0, 0, 10});
  BoxCollider* nearBox = MakeBox("near", {0, 0, 5});
  MakeBox("behind", {0, 0, -3});
  MakeBox("aside", {3, 0, 4});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kForward, hit));
  EXPECT_EQ(hit.collider, nearBox);
  EXPECT_EQ(hit.transform(), nearBox->transform());
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  ExpectNear({0, 0, 4.5f}, hit.point);
  ExpectNear({0, 0, -1}, hit.normal);
}

// Both boxes are entered at 4.5, so distance can't decide and creation order must, which keeps the
// result repeatable.
TEST(Physics, EquallyNearHitsGoToTheFirstCreated) {
  Player player;
  BoxCollider* first = MakeBox("first", {0, 0, 5});
  MakeBox("second", {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kForward, hit));
  EXPECT_EQ(hit.collider, first);
}

TEST(Physics, HitExactlyAtMaxDistanceCountsAndBeyondDoesNot) {
  Player player;
  MakeBox("box", {0, 0, 10});  // front face at 9.5
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(kForward, hit, 9.5f));
  EXPECT_FLOAT_EQ(hit.distance, 9.5f);
  EXPECT_FALSE(Physics::Raycast(kForward, hit, 9.49f));
  EXPECT_FALSE(Physics::Raycast(kForward, hit, 0.0f));
}

// Bit n of the mask admits layer n. The box on the ignored layer stands in front, so it wins as
// soon as a mask lets it in.
TEST(Physics, DefaultLayersSkipIgnoreRaycast) {
  Player player;
  BoxCollider* ignored = MakeBox("ignored", {0, 0, 5});
  ignored->gameObject()->set_layer(Physics::IgnoreRaycastLayer);
  BoxCollider* behind = MakeBox("behind", {0, 0, 10});
  behind->gameObject()->set_layer(8);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kForward, hit));
  EXPECT_EQ(hit.collider, behind);
  // A mask that names layer 2 hits it.
  ASSERT_TRUE(Physics::Raycast(kForward, hit, 100.0f, ~0));
  EXPECT_EQ(hit.collider, ignored);
  // A mask without layer 8 passes through the far box too.
  EXPECT_FALSE(Physics::Raycast(kForward, hit, 100.0f, Physics::DefaultRaycastLayers & ~(1 << 8)));
  ASSERT_TRUE(Physics::Raycast(kForward, hit, 100.0f, 1 << 8));
  EXPECT_EQ(hit.collider, behind);
  // Layer 31 is reachable through the sign bit of the mask.
  behind->gameObject()->set_layer(31);
  EXPECT_TRUE(Physics::Raycast(kForward, hit));
  EXPECT_EQ(hit.collider, behind);
}

// Three ways of being off are covered: the component itself, its object, and a parent of its
// object. Each such box stands in front of the target and would win if it still counted.
TEST(Physics, DisabledCollidersAndInactiveObjectsAreNotHit) {
  Player player;
  BoxCollider* disabled = MakeBox("disabled", {0, 0, 2});
  disabled->set_enabled(false);
  BoxCollider* inactive = MakeBox("inactive", {0, 0, 4});
  inactive->gameObject()->SetActive(false);
  GameObject* parent = GameObject::Create("inactive parent");
  BoxCollider* child = MakeBox("child", {0, 0, 6});
  child->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  BoxCollider* target = MakeBox("target", {0, 0, 8});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kForward, hit));
  EXPECT_EQ(hit.collider, target);

  // The collider's own test misses them too, and hits once they are back.
  EXPECT_FALSE(disabled->Raycast(kForward, hit, 100.0f));
  EXPECT_FALSE(inactive->Raycast(kForward, hit, 100.0f));
  EXPECT_FALSE(child->Raycast(kForward, hit, 100.0f));
  EXPECT_TRUE(target->Raycast(kForward, hit, 100.0f));

  disabled->set_enabled(true);
  ASSERT_TRUE(Physics::Raycast(kForward, hit));
  EXPECT_EQ(hit.collider, disabled);
  EXPECT_TRUE(disabled->Raycast(kForward, hit, 100.0f));
  // The child was never deactivated itself, so reactivating the parent is enough to bring it back.
  parent->SetActive(true);
  EXPECT_TRUE(child->Raycast(kForward, hit, 100.0f));
}

// The ray starts inside both shapes and leaves them at z = 2 and z = 3. Those exits are not
// reported as hits.
TEST(Physics, NoHitWithoutCollidersOrFromInside) {
  Player player;
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(kForward, hit));
  MakeBox("around the origin", {0, 0, 0}, {4, 4, 4});
  GameObject* s = GameObject::Create("sphere around the origin");
  s->AddComponent<SphereCollider>()->radius = 3.0f;
  EXPECT_FALSE(Physics::Raycast(kForward, hit));
}

TEST(BoxCollider, RotationAndScaleApply) {
  Player player;
  RaycastHit hit;
  // Stretched along x to 4 wide: a ray 1.5 to the side still hits.
  BoxCollider* wide = MakeBox("wide", {0, 0, 10}, {4, 1, 1});
  // The box spans x from -2 to 2, so 1.5 is inside and 2.1 misses.
  ASSERT_TRUE(wide->Raycast(Ray({1.5f, 0, 0}, {0, 0, 1}), hit, 100.0f));
  EXPECT_FLOAT_EQ(hit.distance, 9.5f);
  EXPECT_FALSE(wide->Raycast(Ray({2.1f, 0, 0}, {0, 0, 1}), hit, 100.0f));

  // Turned 45° about y and 2 long on its local x: the ray enters through the
  // local -z face, 0.5·√2 before the centre, with that face's turned normal.
  BoxCollider* turned = MakeBox("turned", {0, 0, 20}, {2, 1, 1}, Quaternion::Euler(0, 45, 0));
  // The wide box also stands on this ray at z = 10, but the collider's own test doesn't see it.
  ASSERT_TRUE(turned->Raycast(kForward, hit, 100.0f));
  EXPECT_NEAR(hit.distance, 20.0f - 0.5f * std::sqrt(2.0f), 1e-4f);
  ExpectNear({0, 0, hit.distance}, hit.point);
  ExpectNear(Vector3{-1, 0, -1}.normalized(), hit.normal);

  // Centre and size are in local space: shifted up by 1 local unit, scaled by 3.
  BoxCollider* shifted = MakeBox("shifted", {0, 0, 30}, {1, 3, 1});
  shifted->center = {0, 1, 0};
  shifted->size = {1, 0.5f, 1};
  // In the world the centre is 1 * 3 = 3 up and the height 0.5 * 3 = 1.5, so the box spans y from
  // 2.25 to 3.75. A ray at 0 passes below it and one at 3.5 hits.
  EXPECT_FALSE(shifted->Raycast(Ray({0, 0, 25}, {0, 0, 1}), hit, 100.0f));
  ASSERT_TRUE(shifted->Raycast(Ray({0, 3.5f, 25}, {0, 0, 1}), hit, 100.0f));
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
}

TEST(BoxCollider, ChildOfAScaledParentUsesTheWorldScale) {
  Player player;
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->set_localScale({2, 2, 2});
  BoxCollider* box = MakeBox("box", {0, 0, 10});
  // Keeping the world pose under a parent scaled by 2 leaves the box with a local scale of 0.5 and
  // a local z of 5.
  box->transform()->SetParent(parent->transform(), true);
  RaycastHit hit;
  ASSERT_TRUE(box->Raycast(kForward, hit, 100.0f));
  EXPECT_FLOAT_EQ(hit.distance, 9.5f);  // world pose kept: unit size in the world
  // The world scale is now 2 * 2 = 4 and the centre is still at z = 10, so the near face is at 10
  // - 2 = 8.
  box->transform()->set_localScale({2, 2, 2});
  ASSERT_TRUE(box->Raycast(kForward, hit, 100.0f));
  EXPECT_FLOAT_EQ(hit.distance, 8.0f);  // 4 wide in the world
}

TEST(SphereCollider, RadiusScalesWithTheLargestScaleComponent) {
  Player player;
  GameObject* go = GameObject::Create("sphere");
  go->transform()->set_position({0, 0, 10});
  // The largest component is taken by magnitude: -3 counts as 3, ahead of 2.
  go->transform()->set_localScale({1, -3, 2});
  auto* sphere = go->AddComponent<SphereCollider>();  // radius 0.5 → 1.5 in the world
  RaycastHit hit;
  ASSERT_TRUE(sphere->Raycast(kForward, hit, 100.0f));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-5f);
  ExpectNear({0, 0, -1}, hit.normal);
  // With a world radius of 1.5, a ray 1.4 to the side still touches the sphere and one at 1.6 does
  // not.
  EXPECT_TRUE(sphere->Raycast(Ray({1.4f, 0, 0}, {0, 0, 1}), hit, 100.0f));
  EXPECT_FALSE(sphere->Raycast(Ray({1.6f, 0, 0}, {0, 0, 1}), hit, 100.0f));
  // The surface is at 8.5, just past this limit.
  EXPECT_FALSE(sphere->Raycast(kForward, hit, 8.4f));
  EXPECT_FALSE(sphere->Raycast(Ray({0, 0, 20}, {0, 0, 1}), hit, 100.0f));  // behind the origin

  // The centre is in local space: scaled with the object.
  sphere->center = {0, 1, 0};
  // Unlike the radius, the centre keeps the sign of the scale: 1 * -3 puts it at y = -3, so a ray
  // at y = 0 passes 3 away from it.
  EXPECT_FALSE(sphere->Raycast(kForward, hit, 100.0f));
  ASSERT_TRUE(sphere->Raycast(Ray({0, -3, 0}, {0, 0, 1}), hit, 100.0f));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
