/*
 * Puts one gate, initFailed, in front of the view-state controller: while it is false, frames and
 * GUI passes go to the controller, and once it is true only the error dialog is drawn. The
 * controller is looked up again at every use, so one that is unset or already destroyed is
 * skipped.
 */
#include "app/app_main.h"

#include "app/touch_input.h"
#include "platform/arkit/ar_main_behaviour.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/scene/scene_types.h"

namespace viewer {

void AppMain::Awake() {
  errorDialog = GetComponent<arkit::SampleInitErrorHandler>();
  // Has to precede the registration below: a code delivered during that call is handed to
  // errorDialog, and without a dialog it would not be shown.
  if (!errorDialog) errorDialog = gameObject()->AddComponent<arkit::SampleInitErrorHandler>();
  // An error the kit reported before now reaches OnInitError at the registration.
  if (auto* kit = engine::Object::FindObjectOfType<arkit::ARMainBehaviour>()) {
    kit->RegisterInitErrorCallback(this, &AppMain::OnInitError);
  }
}

void AppMain::Start() {
  if (errorDialog) errorDialog->PrepareStyles();
  if (ViewStateController* controller = Controller()) controller->Init();
}

void AppMain::Update() {
  // Polling stops as well, so no tap or back-key event is raised after a failure.
  if (initFailed) return;
  TouchInput::Poll();
  if (ViewStateController* controller = Controller()) controller->Tick();
}

void AppMain::OnGUI() {
  if (initFailed) {
    if (errorDialog) errorDialog->Draw();
    return;
  }
  if (ViewStateController* controller = Controller()) controller->DrawGui();
}

// Reads viewController directly instead of through Controller(), so a controller already gone at
// teardown logs no error.
void AppMain::OnDestroy() {
  if (auto* kit = engine::Object::FindObjectOfType<arkit::ARMainBehaviour>()) {
    kit->UnregisterInitErrorCallback(engine::Delegate<int>(this, &AppMain::OnInitError));
  }
  // A controller whose object went first has shut itself down already.
  if (ViewStateController* controller = viewController.lock()) controller->Shutdown();
}

void AppMain::OnInitError(int code) {
  // A 0 that follows a real error leaves initFailed set.
  if (code == 0) return;
  initFailed = true;
  if (errorDialog) errorDialog->SetErrorCode(code);
}

ViewStateController* AppMain::Controller() {
  ViewStateController* controller = viewController.lock();
  if (!controller && !reportedMissingController_) {
    reportedMissingController_ = true;
    engine::Debug::LogError("AppMain on \"" + gameObject()->name() +
                            "\": viewController is not set; the app shell does not run");
  }
  return controller;
}

void AppMain::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<AppMain>("AppMain")
      .Field("viewController", &AppMain::viewController)
      .Required();
}

}  // namespace viewer
