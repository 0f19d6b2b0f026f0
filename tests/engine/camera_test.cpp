/*
 * Checks how a camera turns screen points into world rays and back, and which camera counts as the
 * main one. Each test builds a Player first, since the screen size that sets the aspect belongs to
 * it, and then makes its cameras on objects of their own. The ray tests begin with a camera at its
 * default pose, where expected values can be worked out by hand, and go on to moved and turned
 * cameras. The last test changes tags, enabled flags and active states step by step, so its checks
 * depend on their order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/render/camera.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"

namespace engine {
namespace {

// Compares axis by axis, so a failure shows which component is off.
void ExpectNear(Vector3 expected, Vector3 actual, float eps = 1e-4f) {
  EXPECT_NEAR(expected.x, actual.x, eps);
  EXPECT_NEAR(expected.y, actual.y, eps);
  EXPECT_NEAR(expected.z, actual.z, eps);
}

PlayerOptions Screen640x480() {
  PlayerOptions o;
  o.screenWidth = 640;
  o.screenHeight = 480;
  return o;
}

Camera* MakeCamera(const char* name, Vector3 position = {}, Quaternion rotation = {}) {
  GameObject* go = GameObject::Create(name);
  go->transform()->set_position(position);
  go->transform()->set_rotation(rotation);
  return go->AddComponent<Camera>();
}

TEST(Camera, AspectFollowsTheScreen) {
  Player player(Screen640x480());
  Camera* cam = MakeCamera("cam");
  EXPECT_FLOAT_EQ(cam->aspect(), 640.0f / 480.0f);
  // 1000 / 500 = 2. Nothing is called on the camera, so the aspect has to follow the player's
  // current screen and not the size at creation.
  player.SetScreen(1000, 500, 100);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST(Camera, ScreenCentreRayRunsAlongForwardFromTheNearPlane) {
  Player player(Screen640x480());
  Camera* cam = MakeCamera("cam");
  const Ray ray = cam->ScreenPointToRay({320, 240, 0});
  // The ray starts on the near plane, not at the camera's own position.
  ExpectNear({0, 0, cam->nearClipPlane()}, ray.origin);
  ExpectNear(Vector3::forward(), ray.direction);
}

TEST(Camera, CornerRaysGoThroughTheFrustumCorners) {
  Player player(Screen640x480());
  Camera* cam = MakeCamera("cam");
  cam->set_fieldOfView(90.0f);  // tan(45°) = 1: the corner directions are (±aspect, ±1, 1)
  cam->set_nearClipPlane(0.5f);
  const float a = 640.0f / 480.0f;
  struct Case {
    Vector3 screen;
    Vector3 through;  // camera-space point at depth 1
  };
  const Case cases[] = {
      {{0, 0, 0}, {-a, -1, 1}},    // bottom-left pixel origin
      {{640, 480, 0}, {a, 1, 1}},  // top-right
      {{640, 0, 0}, {a, -1, 1}},   // bottom-right
      {{320, 480, 0}, {0, 1, 1}},  // top edge, centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << ", " << c.screen.y);
    const Ray ray = cam->ScreenPointToRay(c.screen);
    ExpectNear(c.through.normalized(), ray.direction);
    // The near plane lies at depth 0.5, so scaling the depth-1 point by 0.5 lands on it. For the
    // top-right corner (1.333, 1, 1) becomes (0.667, 0.5, 0.5).
    ExpectNear(c.through * 0.5f, ray.origin);
  }
}

TEST(Camera, RaysFollowTheCameraPose) {
  Player player(Screen640x480());
  // A yaw of 90 degrees turns forward from +z to +x, so the near plane's distance is added to x
  // alone.
  Camera* cam = MakeCamera("cam", {1, 2, 3}, Quaternion::Euler(0, 90, 0));
  const Ray ray = cam->ScreenPointToRay({320, 240, 0});
  ExpectNear({1 + cam->nearClipPlane(), 2, 3}, ray.origin);
  ExpectNear(Vector3::right(), ray.direction);
}

TEST(Camera, WorldToScreenPointInvertsScreenPointToRay) {
  Player player(Screen640x480());
  Camera* cam = MakeCamera("cam", {0.5f, -1, 2}, Quaternion::Euler(20, 30, 10));
  for (const Vector3& px : {Vector3{100, 50, 0}, Vector3{320, 240, 0}, Vector3{639, 1, 0}}) {
    const Ray ray = cam->ScreenPointToRay(px);
    // The 7 units run along the ray from the near plane, so the point's depth is not 7. That is
    // why the expected z is computed from a dot product below.
    const Vector3 world = ray.GetPoint(7.0f);
    const Vector3 screen = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(px.x, screen.x, 1e-2f);
    EXPECT_NEAR(px.y, screen.y, 1e-2f);
    // z is the depth along the camera's forward axis.
    const Vector3 fwd = cam->transform()->forward();
    EXPECT_NEAR(Vector3::Dot(world - cam->transform()->position(), fwd), screen.z, 1e-3f);
  }
}

TEST(Camera, MainIsTheFirstEnabledMainCameraOnAnActiveObject) {
  Player player(Screen640x480());
  MakeCamera("untagged");
  Camera* disabled = MakeCamera("disabled");
  // Each tagged camera in this first group breaks one condition: its component is disabled, its
  // own object is inactive, or its parent is. The untagged one is ruled out by its tag alone.
  disabled->gameObject()->set_tag("MainCamera");
  disabled->set_enabled(false);
  Camera* inactive = MakeCamera("inactive");
  inactive->gameObject()->set_tag("MainCamera");
  inactive->gameObject()->SetActive(false);
  GameObject* parent = GameObject::Create("inactive parent");
  Camera* underInactive = MakeCamera("under inactive parent");
  underInactive->gameObject()->set_tag("MainCamera");
  underInactive->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);

  Camera* first = MakeCamera("first");
  first->gameObject()->set_tag("MainCamera");
  Camera* second = MakeCamera("second");
  second->gameObject()->set_tag("MainCamera");
  EXPECT_EQ(Camera::main(), first);

  first->set_enabled(false);
  EXPECT_EQ(Camera::main(), second);
  disabled->set_enabled(true);  // created before second: creation order decides
  EXPECT_EQ(Camera::main(), disabled);
  // The first camera is still disabled, so once this object is gone the choice falls back to the
  // second, with no frame stepped in between.
  Object::DestroyImmediate(disabled->gameObject());
  EXPECT_EQ(Camera::main(), second);
}

}  // namespace
}  // namespace engine
