#include "scene/scene_components.h"

#include <string>

#include "platform/engine/anim/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/render/line_renderer.h"
#include "platform/engine/scene/scene_types.h"
#include "scene/beam_emitter.h"
#include "scene/curve_flight.h"
#include "scene/gaze_triggered_animation.h"
#include "scene/render_queue_setter.h"
#include "scene/scene_menu_controller.h"
#include "scene/touch_orbit_zoom.h"
#include "scene/yaw_follower.h"

namespace viewer {

namespace {

// "" when `ok`, else `what`: the form of a documented expectation's answer.
std::string Unless(bool ok, const std::string& what) {
  return ok ? std::string() : what;
}

// The scene object named `name` (active or not) has a component of type C.
template <class C>
bool NamedObjectHas(const char* name) {
  const engine::GameObject* go = engine::GameObject::Find(name);
  return go && go->GetComponent<C>();
}

}  // namespace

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
      .Field("settleTime", &TouchOrbitZoom::settleTime)
      .Expects([](const TouchOrbitZoom& t) {
        return Unless(t.turnTarget && t.zoomCamera,
                      "turnTarget or zoomCamera is not set, so it does nothing");
      });

  r.Register<BeamEmitter>("BeamEmitter")
      .Field("hitEffect", &BeamEmitter::hitEffect)
      .Field("maxBeamLength", &BeamEmitter::maxBeamLength)
      .Field("beamGrowSpeed", &BeamEmitter::beamGrowSpeed)
      .Field("beamOn", &BeamEmitter::beamOn)
      .Expects([](const BeamEmitter& b) {
        if (!b.GetComponent<engine::LineRenderer>())
          return std::string("no LineRenderer on its object, so it does nothing");
        return Unless(static_cast<bool>(b.hitEffect), "hitEffect is not set");
      });

  r.Register<CurveFlight>("CurveFlight")
      .Field("startDelay", &CurveFlight::startDelay)
      .Field("flightSpeed", &CurveFlight::flightSpeed)
      .Field("flightDuration", &CurveFlight::flightDuration)
      .Field("rampFraction", &CurveFlight::rampFraction)
      .Expects([](const CurveFlight&) {
        return Unless(NamedObjectHas<engine::Animator>(CurveFlight::kFlyerName) &&
                          NamedObjectHas<BeamEmitter>(CurveFlight::kBeamName),
                      std::string("it needs an object named \"") + CurveFlight::kFlyerName +
                          "\" with an Animator and one named \"" + CurveFlight::kBeamName +
                          "\" with a BeamEmitter, so it does nothing");
      });

  r.Register<GazeTriggeredAnimation>("GazeTriggeredAnimation")
      .Field("gazeTargetName", &GazeTriggeredAnimation::gazeTargetName)
      .Field("gazeLoopClip", &GazeTriggeredAnimation::gazeLoopClip)
      .Field("triggerClip", &GazeTriggeredAnimation::triggerClip)
      .Field("dwellSeconds", &GazeTriggeredAnimation::dwellSeconds)
      .Field("gazeRayLength", &GazeTriggeredAnimation::gazeRayLength)
      .Expects([](const GazeTriggeredAnimation& g) {
        return Unless(g.GetComponent<engine::Animator>() && g.GetComponent<engine::AudioSource>(),
                      "it needs an Animator and an AudioSource on its object, so it does nothing");
      });

  r.Register<YawFollower>("YawFollower")
      .Field("yawBlend", &YawFollower::yawBlend)
      .Expects([](const YawFollower&) {
        return Unless(engine::GameObject::FindGameObjectWithTag(YawFollower::kFollowedTag),
                      std::string("no object tagged \"") + YawFollower::kFollowedTag +
                          "\" to follow, so it does nothing");
      });

  // Declared order; the run-time state is no scene data. Every reference
  // from the scene must be set, each entry of `targets` too.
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
      .Required()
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
      .Field("renderQueues", &RenderQueueSetter::renderQueues)
      .Expects([](const RenderQueueSetter& s) {
        return Unless(s.GetComponent<engine::Renderer>() != nullptr,
                      "no renderer on its object, so it does nothing");
      });
}

}  // namespace viewer
