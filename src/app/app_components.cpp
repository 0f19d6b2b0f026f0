#include "app/app_components.h"

#include "app/app_main.h"
#include "app/video_scene_controller.h"
#include "app/view_state_controller.h"
#include "platform/engine/scene/scene_types.h"

namespace viewer {

void RegisterAppComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Register<AppMain>("AppMain").Field("viewController", &AppMain::viewController);
  // Subclasses of the controller register after it and take its fields with
  // Inherit<ViewStateController>().
  registry.Register<ViewStateController>("ViewStateController")
      .Field("infoTitle", &ViewStateController::infoTitle)
      .Field("menuHandler", &ViewStateController::menuHandler)
      .Field("splashSeconds", &ViewStateController::splashSeconds);
  registry.Register<VideoSceneController>("VideoSceneController").Inherit<ViewStateController>();
}

}  // namespace viewer
