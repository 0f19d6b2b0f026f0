/*
 * Turns touch movement into changes of the content's transform and the camera's field of view.
 * Start scales the speeds once, and each frame's step then picks a branch by finger count: one
 * finger moves the content, two change the view, and a spring works wherever its gesture is
 * absent. So during a pinch the height spring still runs, and during a one-finger drag the view
 * spring does.
 */
#include "scene/touch_orbit_zoom.h"

#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/core/time.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/scene/scene_types.h"
#include "scene/scene_expectations.h"

namespace viewer {

using engine::Input;
using engine::Vector3;

void TouchOrbitZoom::Start() {
  if (!turnTarget || !zoomCamera) return;
  screenScale = static_cast<float>(engine::Screen::width()) / kReferenceScreenWidth;
  // Dividing makes a swipe over the same share of the screen have the same effect: at 2160 pixels
  // the scale is 2, so 0.5 degrees per pixel becomes 0.25. The speeds are overwritten, so a second
  // run would scale them again.
  turnSpeed /= screenScale;
  liftSpeed /= screenScale;
  zoomSpeed /= screenScale;
}

void TouchOrbitZoom::HandleTouches() {
  if (!turnTarget || !zoomCamera) {
    if (!warned_) {
      warned_ = true;
      engine::Debug::LogWarning("TouchOrbitZoom on \"" + gameObject()->name() +
                                "\": no turnTarget or zoomCamera; touches are ignored");
    }
    return;
  }
  engine::Transform* target = turnTarget.get();
  engine::Camera* camera = zoomCamera.get();
  // The fraction is clamped where it is used: a settleTime of 0 makes it
  // infinite, and the clamp snaps the springs in one step.
  const float fraction = engine::Time::fixedDeltaTime() / settleTime;

  // A. Turn and lift with one finger; otherwise the height spring.
  if (Input::touchCount() == 1) {
    const engine::Vector2 delta = Input::GetTouch(0).deltaPosition;
    target->Rotate(0.0f, delta.x * turnSpeed, 0.0f, engine::Space::Self);
    target->Translate({0.0f, delta.y * liftSpeed, 0.0f}, engine::Space::Self);
  } else {
    // The spring's goal has x and z of 0, so content outside the range is also drawn towards the
    // vertical axis. With minHeight 1, y 0 and a fraction of 0.1, y becomes 0.1 in this step.
    Vector3 p = target->position();
    if (p.y < minHeight) target->set_position(Vector3::Lerp(p, {0.0f, minHeight, 0.0f}, fraction));
    // Read again because the first spring may just have moved it.
    p = target->position();
    if (p.y > maxHeight) target->set_position(Vector3::Lerp(p, {0.0f, maxHeight, 0.0f}, fraction));
  }

  // B. Pinch with two fingers; otherwise the view spring.
  if (Input::touchCount() == 2) {
    auto distance = [] {
      return engine::Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    };
    // A second finger that has just landed takes the present distance as its baseline, so the view
    // does not jump by the difference from an earlier pinch.
    if (Input::GetTouch(1).phase != engine::TouchPhase::Moved) lastPinchDistance = distance();
    // Spreading the fingers from 200 to 260 pixels at a zoomSpeed of 0.1 adds -6 degrees, which
    // narrows the view and enlarges the content.
    camera->set_fieldOfView(camera->fieldOfView() + (lastPinchDistance - distance()) * zoomSpeed);
    lastPinchDistance = distance();
  } else if (camera->fieldOfView() > restFieldOfView) {
    // Works only from above: a view between minFieldOfView and restFieldOfView stays where the
    // pinch left it.
    camera->set_fieldOfView(engine::Mathf::Lerp(camera->fieldOfView(), restFieldOfView, fraction));
  }

  // C. The lower bound, whatever the fingers did.
  if (camera->fieldOfView() < minFieldOfView) camera->set_fieldOfView(minFieldOfView);
}

void TouchOrbitZoom::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<TouchOrbitZoom>("TouchOrbitZoom")
      .Field("turnTarget", &TouchOrbitZoom::turnTarget)
      .Field("zoomCamera", &TouchOrbitZoom::zoomCamera)
      .Field("turnSpeed", &TouchOrbitZoom::turnSpeed)
      .Field("liftSpeed", &TouchOrbitZoom::liftSpeed)
      .Field("zoomSpeed", &TouchOrbitZoom::zoomSpeed)
      .Field("minHeight", &TouchOrbitZoom::minHeight)
      .Field("maxHeight", &TouchOrbitZoom::maxHeight)
      .Field("minFieldOfView", &TouchOrbitZoom::minFieldOfView)
      .Field("restFieldOfView", &TouchOrbitZoom::restFieldOfView)
      .Field("settleTime", &TouchOrbitZoom::settleTime)
      .Field("screenScale", &TouchOrbitZoom::screenScale)
      .Field("lastPinchDistance", &TouchOrbitZoom::lastPinchDistance)
      .Expects([](const TouchOrbitZoom& t) {
        return Unless(t.turnTarget && t.zoomCamera,
                      "turnTarget or zoomCamera is not set, so it does nothing");
      });
}

}  // namespace viewer
