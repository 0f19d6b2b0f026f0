#include "app/app_components.h"

#include "app/app_main.h"
#include "app/video_scene_controller.h"
#include "app/view_state_controller.h"
#include "platform/engine/scene/scene_types.h"

namespace viewer {

void RegisterAppComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  AppMain::RegisterFields(registry);
  // Subclasses of the controller register after it: they inherit its fields.
  ViewStateController::RegisterFields(registry);
  VideoSceneController::RegisterFields(registry);
}

}  // namespace viewer
