#pragma once
// The root behaviour of a scene: connects the AR kit's initialisation-error
// report to the kit's error dialog, polls the gesture hub once per frame and
// hands start-up, the per-frame hook, GUI drawing and shutdown to the scene's
// view-state controller.

#include "app/view_state_controller.h"
#include "platform/arkit/sample_init_error_handler.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/object.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class AppMain : public engine::MonoBehaviour {
 public:
  engine::Ref<ViewStateController> viewController;
  engine::Ref<arkit::SampleInitErrorHandler> errorDialog;
  // True once the kit has reported an initialisation error; never reset.
  bool initFailed = false;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Finds or adds the error dialog on this object and registers OnInitError
  // with the scene's main AR behaviour, if there is one.
  void Awake() override;
  // Prepares the dialog, then initialises the controller.
  void Start() override;
  // Unless initialisation failed: the gesture hub's poll, then the controller's Tick.
  void Update() override;
  // Only the error dialog after an initialisation error, else the controller's screens.
  void OnGUI() override;
  // Unregisters from the main AR behaviour, then shuts the controller down.
  void OnDestroy() override;

  // The kit's initialisation-error callback: any code but 0 switches the
  // application to the error dialog for good.
  void OnInitError(int code);

  std::string typeName() const override { return "AppMain"; }

 private:
  // The controller, or none (with an error written once) when the scene set none.
  ViewStateController* Controller();
  bool reportedMissingController_ = false;
};

}  // namespace viewer
