// The yaw follower: the target rotation (270, yaw, 0), the blend, the position.

#include <gtest/gtest.h>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/math/quaternion.h"
#include "scene/yaw_follower.h"

namespace viewer {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Every member, player included, is built before the constructor body runs, so the objects are
// created while a player exists. No frame has run yet when the constructor returns, so a test can
// still change rotations, tag or blend before the first Step.
struct YawRig {
  YawRig() {
    camera = GameObject::Create("ARCamera");
    camera->set_tag(YawFollower::kFollowedTag);
    arrow = GameObject::Create("Arrow");
    // Not the origin, so that a follower that moved its object or reset it to zero would fail the
    // position checks.
    arrow->transform()->set_position({1, 2, 3});
    follower = arrow->AddComponent<YawFollower>();
  }
  engine::Player player;
  GameObject* camera = nullptr;
  GameObject* arrow = nullptr;
  YawFollower* follower = nullptr;
};

TEST(YawFollower, TakesTheYawAndDropsPitchAndRoll) {
  YawRig rig;
  rig.camera->transform()->set_rotation(Quaternion::Euler(30, 45, 0));
  rig.player.Step();
  const Vector3 e = rig.arrow->transform()->eulerAngles();
  EXPECT_NEAR(e.x, 270.0f, 1e-3f);
  EXPECT_NEAR(e.y, 45.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
  // At a pitch of 270 degrees yaw and roll turn about the same axis, so Euler readings alone can
  // split one turn in several ways. The angle between the two rotations does not depend on that
  // split.
  EXPECT_LT(Quaternion::Angle(rig.arrow->transform()->rotation(), Quaternion::Euler(270, 45, 0)),
            1e-2f);
  // Rolled as well: still only the yaw.
  rig.camera->transform()->set_rotation(Quaternion::Euler(-20, 200, 35));
  // One frame takes the arrow all the way from yaw 45 to 200, so the blend that the rig leaves
  // untouched closes the whole turn.
  rig.player.Step();
  EXPECT_LT(Quaternion::Angle(rig.arrow->transform()->rotation(), Quaternion::Euler(270, 200, 0)),
            1e-2f);
  EXPECT_EQ(rig.arrow->transform()->position(), (Vector3{1, 2, 3}));
}

TEST(YawFollower, BlendIsClampedAndClosesItsShareOfTheTurn) {
  struct Case {
    float blend;
    // Equals 90 * (1 - blend), with blend held to 0..1: 0.5 leaves 45, 3 counts as 1 and leaves 0,
    // and -1 counts as 0 and leaves 90.
    float angleLeft;  // degrees from the target after one frame
  };
  // The arrow starts at Euler (270, 0, 0); the target is (270, 90, 0).
  for (Case c : {Case{0.0f, 90.0f}, Case{0.5f, 45.0f}, Case{1.0f, 0.0f}, Case{3.0f, 0.0f},
                 Case{-1.0f, 90.0f}}) {
    SCOPED_TRACE(c.blend);
    YawRig rig;
    rig.arrow->transform()->set_rotation(Quaternion::Euler(270, 0, 0));
    rig.camera->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    rig.follower->yawBlend = c.blend;
    rig.player.Step();
    EXPECT_NEAR(
        Quaternion::Angle(rig.arrow->transform()->rotation(), Quaternion::Euler(270, 90, 0)),
        c.angleLeft, 1e-2f);
    EXPECT_EQ(rig.arrow->transform()->position(), (Vector3{1, 2, 3}));
  }
}

TEST(YawFollower, WithoutATaggedObjectItDoesNothingWithOneWarning) {
  YawRig rig;
  // Retagged before the first Step, so no frame ever finds an object to follow.
  rig.camera->set_tag("Untagged");
  const Quaternion before = rig.arrow->transform()->rotation();
  rig.player.StepFrames(3);
  EXPECT_EQ(rig.arrow->transform()->rotation(), before);
  // Three frames but a single entry: the warning is not repeated each frame.
  ASSERT_EQ(rig.player.log().size(), 1u);
  EXPECT_EQ(rig.player.log()[0].level, engine::LogLevel::Warning);
}

}  // namespace
}  // namespace viewer
