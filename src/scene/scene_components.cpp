/*
 * Passes the engine's one component registry to the RegisterFields of each scene behaviour in
 * turn.
 */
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

// A new behaviour needs a call here besides its own RegisterFields, which nothing else in this
// function would run. The panel routines are coroutines, not components, and so do not appear.
void RegisterSceneComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
  TouchOrbitZoom::RegisterFields(r);
  BeamEmitter::RegisterFields(r);
  CurveFlight::RegisterFields(r);
  GazeTriggeredAnimation::RegisterFields(r);
  YawFollower::RegisterFields(r);
  SceneMenuController::RegisterFields(r);
  RenderQueueSetter::RegisterFields(r);
}

}  // namespace viewer
