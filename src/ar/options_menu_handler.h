#pragma once
// The behaviour behind the options menu. Towards the app shell it is the
// scene's menu handler; it owns the options view and turns the user's
// choices into AR kit calls: extended tracking on the image targets,
// continuous autofocus, the flash torch and the front or back camera. It
// keeps the full-screen playback option, which the tap controller reads, and
// hands a video playing on its target to the full-screen player when that
// option is switched on. It re-applies continuous autofocus on resume and
// runs a one-second autofocus sequence on every single tap in the camera view.

#include <memory>

#include "app/menu_handler_base.h"
#include "gui/options_menu_view.h"
#include "platform/arkit/camera_types.h"
#include "platform/engine/core/event.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class TargetVideoSurface;

class OptionsMenuHandler : public MenuHandlerBase {
 public:
  // Written when extended tracking could not be changed on every image target.
  static constexpr const char* kExtendedTrackingWarning =
      "OptionsMenuHandler: extended tracking could not be changed on every image target";

  // The extended-tracking state that the option applied last, for the whole
  // application (kept across scenes).
  static inline bool extendedTracking = false;
  static bool ExtendedTracking() { return extendedTracking; }

  // Built and loaded by View() on first use.
  std::unique_ptr<OptionsMenuView> view;
  // The full-screen playback option.
  bool fullscreenVideo = false;
  // The front camera is the active camera.
  bool frontCamera = false;

  ~OptionsMenuHandler() override;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // The options view, created and loaded when it does not exist yet.
  OptionsMenuView* View();
  // Clears the flash item's check mark: no change event, no torch command.
  void ClearFlashOption();

  // --- the shell's contract ---
  // Starts one more FocusModeRoutine on this behaviour.
  void OnCameraTap() override;
  void Draw(bool visible) override;
  // Leaves the menu's events and the kit's callbacks, then unloads the view.
  void Unbind() override;
  // Joins the menu's events and the kit's AR-started and pause callbacks.
  void Bind() override;
  void RemoveInfoRequested(const engine::Delegate<>& callback) override;
  void AddInfoRequested(const engine::Delegate<>& callback) override;
  void RemoveCloseRequested(const engine::Delegate<>& callback) override;
  void AddCloseRequested(const engine::Delegate<>& callback) override;

  // Restarts the camera as the back camera without deinitialising it; for a
  // scene's user-interface event.
  void RestartBackCamera();

  // --- handlers of the menu's elements (from the GUI pass) ---
  void OnExtendedTrackingToggled(bool on);
  void OnFlashToggled(bool on);
  void OnAutofocusToggled(bool on);
  void OnCameraSelected(int index);
  void OnCloseClicked();
  void OnAboutToggled(bool on);
  void OnFullscreenToggled(bool on);
  // --- the kit's callbacks ---
  void OnArStarted();
  void OnAppPause(bool paused);

  std::string typeName() const override { return "OptionsMenuHandler"; }

 private:
  // The last surface in the engine's order that records playing on texture.
  static TargetVideoSurface* FindLastPlayingVideo();
  // Stops the image tracker when it runs; true when it did.
  static bool StopTracker();
  // Starts the image tracker when it is stopped; the start's result.
  static bool StartTracker();
  // Stops, deinitialises, initialises with `direction` and starts the camera
  // around a stopped tracker; the initialisation's result.
  static bool RestartCamera(arkit::CameraDirection direction);
  void RaiseCloseRequested();
  // Starts or stops extended tracking on every active image target; false
  // when any refused.
  static bool SetExtendedTracking(bool on);
};

}  // namespace viewer
