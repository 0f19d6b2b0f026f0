/*
 * Looks up the followed object once by tag, then each frame builds a goal rotation from its yaw
 * and a fixed tilt and blends its own rotation towards it.
 */
#include "scene/yaw_follower.h"

#include <string>

#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/scene/scene_types.h"
#include "scene/scene_expectations.h"

namespace viewer {

using engine::Quaternion;

void YawFollower::Start() {
  if (engine::GameObject* go = engine::GameObject::FindGameObjectWithTag(kFollowedTag)) {
    followedTransform = go->transform();
  } else {
    engine::Debug::LogWarning("YawFollower on \"" + gameObject()->name() +
                              "\": no object tagged \"" + kFollowedTag + "\"; it does not turn");
  }
}

void YawFollower::Update() {
  // Still empty when Start found no tagged object, which has already been logged.
  if (!followedTransform) return;
  const float yaw = followedTransform->rotation().eulerAngles().y;
  const Quaternion target = Quaternion::Euler(kTilt, yaw, 0.0f);
  // The blend is a share of the remaining turn per frame, not per second: at 0.5 a gap of 40
  // degrees shrinks to 20, then 10, while 1 closes it at once.
  transform()->set_rotation(Quaternion::Slerp(transform()->rotation(), target, yawBlend));
}

void YawFollower::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<YawFollower>("YawFollower")
      .Field("yawBlend", &YawFollower::yawBlend)
      .Expects([](const YawFollower&) {
        return Unless(engine::GameObject::FindGameObjectWithTag(YawFollower::kFollowedTag),
                      std::string("no object tagged \"") + YawFollower::kFollowedTag +
                          "\" to follow, so it does nothing");
      });
}

}  // namespace viewer
