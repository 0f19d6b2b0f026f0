#include "scene/scene_components.h"

#include "platform/engine/scene/scene_types.h"
#include "scene/beam_emitter.h"
#include "scene/curve_flight.h"
#include "scene/gaze_triggered_animation.h"
#include "scene/render_queue_setter.h"
#include "scene/scene_menu_controller.h"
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

  // Declared order; the run-time state is no scene data.
  r.Register<SceneMenuController>("SceneMenuController")
      .Field("primaryModeBehaviour", &SceneMenuController::primaryModeBehaviour)
      .Required()
      .Field("secondaryModeBehaviourA", &SceneMenuController::secondaryModeBehaviourA)
      .Required()
      .Field("secondaryModeBehaviourB", &SceneMenuController::secondaryModeBehaviourB)
      .Required()
      .Field("flashIndicator", &SceneMenuController::flashIndicator)
      .Required()
      .Field("menuPanel", &SceneMenuController::menuPanel)
      .Required()
      .Field("panelCompanion", &SceneMenuController::panelCompanion)
      .Required()
      .Field("scanHint", &SceneMenuController::scanHint)
      .Required()
      .Field("menuButton", &SceneMenuController::menuButton)
      .Required()
      .Field("targets", &SceneMenuController::targets)
      .Field("firstTargetPrefabs", &SceneMenuController::firstTargetPrefabs)
      .Field("otherTargetPrefabs", &SceneMenuController::otherTargetPrefabs)
      .Field("clickSound", &SceneMenuController::clickSound)
      .Required()
      .Field("placementMode", &SceneMenuController::placementMode)
      .Field("slideSpeed", &SceneMenuController::slideSpeed)
      .Method("SetMenuOpen", &SceneMenuController::SetMenuOpen)
      .Method("CycleViewMode", &SceneMenuController::CycleViewMode)
      .Method("SetFlash", &SceneMenuController::SetFlash)
      .Method("LoadSceneByIndex", &SceneMenuController::LoadSceneByIndex)
      .Method("ShowContent", &SceneMenuController::ShowContent)
      .Method("PlayClickSound", &SceneMenuController::PlayClickSound)
      .Expects([](const SceneMenuController& m) -> std::string {
        if (m.placementMode == 1 && m.firstTargetPrefabs.empty())
          return "placementMode 1 shows firstTargetPrefabs[0] at start, but the array is empty";
        if (m.targets.size() > 1 && m.firstTargetPrefabs.size() != m.otherTargetPrefabs.size())
          return "firstTargetPrefabs and otherTargetPrefabs differ in length, so a content index "
                 "is not valid on every target";
        return "";
      });

  r.Register<RenderQueueSetter>("RenderQueueSetter")
      .Field("renderQueues", &RenderQueueSetter::renderQueues);
}

}  // namespace viewer
