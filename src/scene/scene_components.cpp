#include "scene/scene_components.h"

#include "platform/engine/scene/scene_types.h"
#include "scene/beam_emitter.h"
#include "scene/curve_flight.h"
#include "scene/gaze_triggered_animation.h"
#include "scene/render_queue_setter.h"
#include "scene/touch_orbit_zoom.h"
#include "scene/yaw_follower.h"

namespace viewer {

void RegisterSceneComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
  r.Register<TouchOrbitZoom>("TouchOrbitZoom")
      .Field("turnTarget", &TouchOrbitZoom::turnTarget)
      .Field("zoomCamera", &TouchOrbitZoom::zoomCamera)
      .Field("turnSpeed", &TouchOrbitZoom::turnSpeed)
      .Field("liftSpeed", &TouchOrbitZoom::liftSpeed)
      .Field("zoomSpeed", &TouchOrbitZoom::zoomSpeed)
      .Field("minHeight", &TouchOrbitZoom::minHeight)
      .Field("maxHeight", &TouchOrbitZoom::maxHeight)
      .Field("minFieldOfView", &TouchOrbitZoom::minFieldOfView)
      .Field("restFieldOfView", &TouchOrbitZoom::restFieldOfView)
      .Field("settleTime", &TouchOrbitZoom::settleTime);

  r.Register<BeamEmitter>("BeamEmitter")
      .Field("hitEffect", &BeamEmitter::hitEffect)
      .Field("maxBeamLength", &BeamEmitter::maxBeamLength)
      .Field("beamGrowSpeed", &BeamEmitter::beamGrowSpeed)
      .Field("beamOn", &BeamEmitter::beamOn);

  r.Register<CurveFlight>("CurveFlight")
      .Field("startDelay", &CurveFlight::startDelay)
      .Field("flightSpeed", &CurveFlight::flightSpeed)
      .Field("flightDuration", &CurveFlight::flightDuration)
      .Field("rampFraction", &CurveFlight::rampFraction);

  r.Register<GazeTriggeredAnimation>("GazeTriggeredAnimation")
      .Field("gazeTargetName", &GazeTriggeredAnimation::gazeTargetName)
      .Field("gazeLoopClip", &GazeTriggeredAnimation::gazeLoopClip)
      .Field("triggerClip", &GazeTriggeredAnimation::triggerClip)
      .Field("dwellSeconds", &GazeTriggeredAnimation::dwellSeconds)
      .Field("gazeRayLength", &GazeTriggeredAnimation::gazeRayLength);

  r.Register<YawFollower>("YawFollower").Field("yawBlend", &YawFollower::yawBlend);

  r.Register<RenderQueueSetter>("RenderQueueSetter")
      .Field("renderQueues", &RenderQueueSetter::renderQueues);
}

}  // namespace viewer
