// Touch orbit and zoom: screen scaling, the three stages of a step, the
// springs and the pinch.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/time.h"
#include "platform/engine/render/camera.h"
#include "scene/scene_components.h"
#include "scene/touch_orbit_zoom.h"

namespace viewer {
namespace {

using engine::GameObject;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

Touch Finger(int id, TouchPhase phase, float x, float y) {
  Touch t;
  t.fingerId = id;
  t.phase = phase;
  t.position = {x, y};  // top-left pixels, as the player takes them
  return t;
}

// A target inside its band [0, 2], a camera at its rest view 60 (bound 20),
// speeds for a 1080-pixel screen, fixed step 0.02 s and settleTime 1 s: each
// spring step moves 2 % of the way.
struct OrbitRig {
  explicit OrbitRig(int screenWidth = 1080) : player(Options(screenWidth)) {
    target = GameObject::Create("Content")->transform();
    target->set_position({0, 1, 0});
    camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->set_fieldOfView(60);
    orbit = GameObject::Create("Orbit")->AddComponent<TouchOrbitZoom>();
    orbit->turnTarget = target;
    orbit->zoomCamera = camera;
    orbit->turnSpeed = 0.5f;
    orbit->liftSpeed = 0.01f;
    orbit->zoomSpeed = 0.1f;
    orbit->minHeight = 0;
    orbit->maxHeight = 2;
    orbit->minFieldOfView = 20;
    orbit->restFieldOfView = 60;
    orbit->settleTime = 1;
  }
  static engine::PlayerOptions Options(int width) {
    engine::PlayerOptions o;
    o.screenWidth = width;
    o.screenHeight = 1920;
    return o;
  }
  // One frame with these fingers (the step runs in the frame's Update).
  void Frame(std::vector<Touch> touches) {
    player.QueueTouches(std::move(touches));
    player.Step();
  }

  engine::Player player;
  engine::Transform* target = nullptr;
  engine::Camera* camera = nullptr;
  TouchOrbitZoom* orbit = nullptr;
};

TEST(TouchOrbitZoom, StartScalesTheSpeedsToTheScreenWidth) {
  struct Case {
    int width;
    float scale;
  };
  for (Case c : {Case{1080, 1.0f}, Case{2160, 2.0f}, Case{540, 0.5f}}) {
    SCOPED_TRACE(c.width);
    OrbitRig rig(c.width);
    rig.player.Step();
    EXPECT_FLOAT_EQ(rig.orbit->screenScale, c.scale);
    EXPECT_FLOAT_EQ(rig.orbit->turnSpeed, 0.5f / c.scale);
    EXPECT_FLOAT_EQ(rig.orbit->liftSpeed, 0.01f / c.scale);
    EXPECT_FLOAT_EQ(rig.orbit->zoomSpeed, 0.1f / c.scale);
  }
  // Without a camera the speeds keep their scene values.
  OrbitRig rig(2160);
  rig.orbit->zoomCamera = nullptr;
  rig.player.Step();
  EXPECT_EQ(rig.orbit->screenScale, 0.0f);
  EXPECT_EQ(rig.orbit->turnSpeed, 0.5f);
}

TEST(TouchOrbitZoom, SpringsRunByTheTouchCountOfTheirStage) {
  struct Case {
    const char* name;
    std::vector<Touch> touches;
    bool heightSprings;
    bool viewSprings;
  };
  const std::vector<Case> cases = {
      {"no touch", {}, true, true},
      {"one still touch", {Finger(0, TouchPhase::Began, 500, 900)}, false, true},
      {"two touches",
       {Finger(0, TouchPhase::Began, 500, 900), Finger(1, TouchPhase::Began, 600, 900)},
       true,
       false},
      {"three touches",
       {Finger(0, TouchPhase::Began, 500, 900), Finger(1, TouchPhase::Began, 600, 900),
        Finger(2, TouchPhase::Began, 700, 900)},
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrbitRig rig;
    rig.player.Step();  // Start; inside the band at the rest view nothing moves
    // One unit below the band at x = 3, z = 2: pulled towards (0, 0, 0).
    rig.target->set_position({3, -1, 2});
    rig.camera->set_fieldOfView(80);
    rig.Frame(c.touches);
    ExpectNear(rig.target->position(),
               c.heightSprings ? Vector3{2.94f, -0.98f, 1.96f} : Vector3{3, -1, 2});
    EXPECT_NEAR(rig.camera->fieldOfView(), c.viewSprings ? 79.6f : 80.0f, 1e-4f);
  }
}

TEST(TouchOrbitZoom, SpringsPullTowardsTheAxisAndLeaveTheBandAlone) {
  struct Case {
    const char* name;
    Vector3 start;
    float fov;
    float settleTime;
    Vector3 position;
    float fovAfter;
  };
  const Case cases[] = {
      {"above the band", {1, 4, -1}, 60, 1, {0.98f, 3.96f, -0.98f}, 60},
      {"inside the band, bounds included", {1, 2, -1}, 60, 1, {1, 2, -1}, 60},
      {"a zoomed-in view stays", {1, 0, -1}, 40, 1, {1, 0, -1}, 40},
      {"settleTime 0 snaps", {3, -1, 2}, 80, 0, {0, 0, 0}, 60},
      {"settleTime 0 snaps from above", {3, 5, 2}, 61, 0, {0, 2, 0}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrbitRig rig;
    rig.orbit->settleTime = c.settleTime;
    rig.player.Step();
    rig.target->set_position(c.start);
    rig.camera->set_fieldOfView(c.fov);
    rig.Frame({});
    ExpectNear(rig.target->position(), c.position);
    EXPECT_NEAR(rig.camera->fieldOfView(), c.fovAfter, 1e-4f);
  }
}

TEST(TouchOrbitZoom, OneFingerTurnsAndLiftsAlongTheTargetsOwnUpAxis) {
  OrbitRig rig;
  // Tipped over: the target's own up axis is the world's -x.
  rig.target->set_rotation(engine::Quaternion::Euler(0, 0, 90));
  rig.player.Step();
  rig.target->set_position({0, -1, 0});  // below the band: no bound while the finger is down
  rig.Frame({Finger(0, TouchPhase::Began, 500, 900)});
  // 10 px right, 20 px up the screen (top-left y falls): 5 degrees, 0.2 units.
  rig.Frame({Finger(0, TouchPhase::Moved, 510, 880)});
  ExpectNear(rig.target->position(), {-0.2f, -1, 0});
  const Vector3 up = rig.target->up();
  ExpectNear(up, {-1, 0, 0});  // turning about its own up axis keeps that axis
  const Vector3 expected =
      (engine::Quaternion::Euler(0, 0, 90) * engine::Quaternion::Euler(0, 5, 0)) *
      Vector3::forward();
  ExpectNear(rig.target->forward(), expected);
}

TEST(TouchOrbitZoom, PinchChangesTheViewOnlyWhenTheSecondFingerMoves) {
  OrbitRig rig;
  rig.player.Step();
  // Frame by frame: fingers and the expected field of view after the step.
  struct Step {
    const char* name;
    std::vector<Touch> touches;
    float fov;
  };
  const std::vector<Step> steps = {
      {"second finger down: nothing",
       {Finger(0, TouchPhase::Began, 400, 900), Finger(1, TouchPhase::Began, 500, 900)},
       60},
      {"apart by 50 px: 5 degrees in",
       {Finger(0, TouchPhase::Stationary, 400, 900), Finger(1, TouchPhase::Moved, 550, 900)},
       55},
      {"first finger alone moves: nothing",
       {Finger(0, TouchPhase::Moved, 300, 900), Finger(1, TouchPhase::Stationary, 550, 900)},
       55},
      {"together by 100 px: 10 out, no upper bound",
       {Finger(0, TouchPhase::Stationary, 300, 900), Finger(1, TouchPhase::Moved, 450, 900)},
       65},
      {"apart by 500 px: below 20, raised to it",
       {Finger(0, TouchPhase::Stationary, 300, 900), Finger(1, TouchPhase::Moved, 950, 900)},
       20},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    rig.Frame(s.touches);
    EXPECT_NEAR(rig.camera->fieldOfView(), s.fov, 1e-3f);
  }
}

TEST(TouchOrbitZoom, MissingReferencesDoNothingWithOneWarning) {
  OrbitRig rig;
  rig.orbit->turnTarget = nullptr;
  rig.camera->set_fieldOfView(80);
  rig.player.StepFrames(5);
  EXPECT_EQ(rig.camera->fieldOfView(), 80.0f);
  int warnings = 0;
  for (const engine::LogEntry& e : rig.player.log())
    if (e.level == engine::LogLevel::Warning) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST(TouchOrbitZoom, EveryFieldIsSceneDataThatAClonesCarries) {
  RegisterSceneComponents();
  engine::Player player;
  GameObject* prefab = GameObject::Create("OrbitPrefab");
  prefab->MarkPrefab();
  auto* source = prefab->AddComponent<TouchOrbitZoom>();
  source->settleTime = 0.5f;
  source->screenScale = 2.0f;
  source->lastPinchDistance = 120.0f;
  GameObject* clone = engine::Object::Instantiate(prefab);
  auto* copy = clone->GetComponent<TouchOrbitZoom>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->settleTime, 0.5f);
  EXPECT_EQ(copy->screenScale, 2.0f);
  EXPECT_EQ(copy->lastPinchDistance, 120.0f);
}

}  // namespace
}  // namespace viewer
