/*
 * Turns menu events into camera and tracker calls, then corrects the menu when the device refuses.
 * Bind connects the view's elements and the kit's callbacks to the handlers here, and Unbind
 * undoes this before unloading the view. Most element handlers follow one path: call the kit,
 * bring the check marks and recorded state in line with the answer, then ask the shell to close
 * the menu. Camera switches run with the image tracker stopped, and frontCamera, set by them, also
 * decides whether the flash option may stay checked.
 */
#include "ar/options_menu_handler.h"

#include <vector>

#include "ar/focus_mode_routine.h"
#include "gui/gui_backdrop.h"
#include "gui/gui_menu_builder.h"
#include "platform/arkit/ar_main_behaviour.h"
#include "platform/arkit/camera_device.h"
#include "platform/arkit/image_target_behaviour.h"
#include "platform/arkit/trackable_behaviour.h"
#include "platform/arkit/tracker_manager.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/gui/font.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/scene/scene_types.h"
#include "video/target_video_surface.h"
#include "video/video_tap_controller.h"

namespace viewer {

using arkit::CameraDevice;
using arkit::CameraDirection;
using arkit::FocusMode;

OptionsMenuHandler::~OptionsMenuHandler() = default;

OptionsMenuView* OptionsMenuHandler::View() {
  // Load runs only when the view object is created. Unbind unloads the view but keeps the object,
  // so a later call returns that same view without loading it again; callers therefore test its
  // element pointers for null.
  if (!view) {
    view = std::make_unique<OptionsMenuView>();
    view->Load();
  }
  return view.get();
}

void OptionsMenuHandler::OnCameraTap() {
  // An earlier routine is not cancelled: two taps 0.4 s apart give two overlapping sequences, each
  // with its own one-second wait.
  StartCoroutine(std::make_unique<FocusModeRoutine>(this));
}

void OptionsMenuHandler::Draw(bool visible) {
  View()->Draw(visible);
}

void OptionsMenuHandler::Bind() {
  OptionsMenuView* v = View();
  // An unloaded view has no rows left to join.
  if (v->extendedTrackingToggle)
    v->extendedTrackingToggle->Changed.Add(this, &OptionsMenuHandler::OnExtendedTrackingToggled);
  if (v->flashToggle) v->flashToggle->Changed.Add(this, &OptionsMenuHandler::OnFlashToggled);
  if (v->autofocusToggle)
    v->autofocusToggle->Changed.Add(this, &OptionsMenuHandler::OnAutofocusToggled);
  if (v->cameraChoice) v->cameraChoice->Selected.Add(this, &OptionsMenuHandler::OnCameraSelected);
  if (v->closeButton) v->closeButton->Clicked.Add(this, &OptionsMenuHandler::OnCloseClicked);
  if (v->aboutItem) v->aboutItem->Changed.Add(this, &OptionsMenuHandler::OnAboutToggled);
  if (v->fullscreenToggle)
    v->fullscreenToggle->Changed.Add(this, &OptionsMenuHandler::OnFullscreenToggled);

  arkit::ARMainBehaviour* kit = engine::Object::FindObjectOfType<arkit::ARMainBehaviour>();
  // Without the kit the menu's events stay joined; only the reactions to AR start and to pause are
  // missing.
  if (!kit) return;
  // A kit that has started already calls OnArStarted inside this registration.
  kit->RegisterARStartedCallback(this, &OptionsMenuHandler::OnArStarted);
  kit->RegisterOnPauseCallback(this, &OptionsMenuHandler::OnAppPause);
}

void OptionsMenuHandler::Unbind() {
  OptionsMenuView* v = View();
  if (v->extendedTrackingToggle)
    v->extendedTrackingToggle->Changed.Remove(this, &OptionsMenuHandler::OnExtendedTrackingToggled);
  if (v->flashToggle) v->flashToggle->Changed.Remove(this, &OptionsMenuHandler::OnFlashToggled);
  if (v->autofocusToggle)
    v->autofocusToggle->Changed.Remove(this, &OptionsMenuHandler::OnAutofocusToggled);
  if (v->cameraChoice)
    v->cameraChoice->Selected.Remove(this, &OptionsMenuHandler::OnCameraSelected);
  if (v->closeButton) v->closeButton->Clicked.Remove(this, &OptionsMenuHandler::OnCloseClicked);
  if (v->aboutItem) v->aboutItem->Changed.Remove(this, &OptionsMenuHandler::OnAboutToggled);
  if (v->fullscreenToggle)
    v->fullscreenToggle->Changed.Remove(this, &OptionsMenuHandler::OnFullscreenToggled);

  if (arkit::ARMainBehaviour* kit = engine::Object::FindObjectOfType<arkit::ARMainBehaviour>()) {
    kit->UnregisterARStartedCallback(engine::Delegate<>(this, &OptionsMenuHandler::OnArStarted));
    kit->UnregisterOnPauseCallback(engine::Delegate<bool>(this, &OptionsMenuHandler::OnAppPause));
  }
  // Unloading comes last because the removals above reach the elements through the view's
  // pointers.
  View()->Unload();
}

void OptionsMenuHandler::RemoveInfoRequested(const engine::Delegate<>& callback) {
  InfoRequested.Remove(callback);
}
void OptionsMenuHandler::AddInfoRequested(const engine::Delegate<>& callback) {
  InfoRequested.Add(callback);
}
void OptionsMenuHandler::RemoveCloseRequested(const engine::Delegate<>& callback) {
  CloseRequested.Remove(callback);
}
void OptionsMenuHandler::AddCloseRequested(const engine::Delegate<>& callback) {
  CloseRequested.Add(callback);
}

void OptionsMenuHandler::RaiseCloseRequested() {
  if (!CloseRequested.empty()) CloseRequested.Raise();
}

void OptionsMenuHandler::ClearFlashOption() {
  // Setting isOn directly bypasses OnFlashToggled, so clearing the mark neither sends a torch
  // command nor asks the shell to close the menu.
  if (GuiToggle* flash = View()->flashToggle) flash->isOn = false;
}

void OptionsMenuHandler::OnAboutToggled(bool /*on*/) {
  // The item keeps the check state the click gave it; the shell shows the panel.
  if (!InfoRequested.empty()) InfoRequested.Raise();
}

void OptionsMenuHandler::OnCloseClicked() {
  RaiseCloseRequested();
}

void OptionsMenuHandler::OnExtendedTrackingToggled(bool on) {
  const bool ok = SetExtendedTracking(on);
  // One refusal is enough to show and record the option as off. With three targets and one
  // refusing the start, on is true but state becomes false, although the other two have accepted.
  const bool state = ok ? on : false;
  if (GuiToggle* toggle = View()->extendedTrackingToggle) toggle->isOn = state;
  extendedTracking = state;
  RaiseCloseRequested();
}

bool OptionsMenuHandler::SetExtendedTracking(bool on) {
  bool result = true;
  // References first: a target that goes while the kit is called is skipped.
  std::vector<engine::Ref<arkit::TrackableBehaviour>> active;
  for (arkit::TrackableBehaviour* t :
       arkit::TrackerManager::Instance().GetStateManager().GetActiveTrackableBehaviours()) {
    active.emplace_back(t);
  }
  for (const engine::Ref<arkit::TrackableBehaviour>& ref : active) {
    // lock() gives null for a target that has gone, and a dynamic_cast of null is null again, so
    // the single test below skips both lost targets and trackables that are not image targets.
    auto* image = dynamic_cast<arkit::ImageTargetBehaviour*>(ref.lock());
    if (!image) continue;
    // Every target is asked, also after one refused.
    const bool ok = on ? image->ImageTarget()->StartExtendedTracking()
                       : image->ImageTarget()->StopExtendedTracking();
    if (!ok) result = false;
  }
  if (!result) engine::Debug::LogWarning(kExtendedTrackingWarning);
  return result;
}

void OptionsMenuHandler::OnFlashToggled(bool on) {
  if (on) {
    // The request goes to the front camera too; the option is cleared there
    // and the torch is not switched off again.
    const bool ok = CameraDevice::Instance().SetFlashTorchMode(true);
    if (!ok || frontCamera) ClearFlashOption();
  } else {
    CameraDevice::Instance().SetFlashTorchMode(false);
  }
  RaiseCloseRequested();
}

void OptionsMenuHandler::OnAutofocusToggled(bool on) {
  if (on) {
    // The applied mode is recorded only when the device accepts it. A refused switch-on unchecks
    // the toggle again, while a refused switch-off leaves the recorded mode as it was.
    if (CameraDevice::Instance().SetFocusMode(FocusMode::ContinuousAuto)) {
      View()->set_AppliedFocusMode(FocusMode::ContinuousAuto);
    } else if (GuiToggle* toggle = View()->autofocusToggle) {
      toggle->isOn = false;
    }
  } else if (CameraDevice::Instance().SetFocusMode(FocusMode::Normal)) {
    View()->set_AppliedFocusMode(FocusMode::Normal);
  }
  RaiseCloseRequested();
}

void OptionsMenuHandler::OnFullscreenToggled(bool on) {
  fullscreenVideo = on;
  if (on) {
    TargetVideoSurface* video = FindLastPlayingVideo();
    // With no video playing on its target, player stays null and the option is merely stored. The
    // hand-over also needs the player to report that it can play full screen.
    videoplayer::VideoPlayerHelper* player = video ? video->NativePlayer() : nullptr;
    if (player && player->IsPlayableFullscreen()) {
      VideoTapController::HandOverToFullscreen(*this, *video);
      ClearFlashOption();
    }
  }
  RaiseCloseRequested();
}

TargetVideoSurface* OptionsMenuHandler::FindLastPlayingVideo() {
  TargetVideoSurface* last = nullptr;
  // There is no early exit, so each match replaces the one before: with surfaces playing, paused
  // and playing, the third is returned. The result is null when none is playing.
  for (TargetVideoSurface* surface : engine::Object::FindObjectsOfType<TargetVideoSurface>()) {
    if (surface->PlaybackState() == static_cast<int>(videoplayer::VideoStatus::Playing))
      last = surface;
  }
  return last;
}

void OptionsMenuHandler::OnCameraSelected(int index) {
  if (index == OptionsMenuView::kFrontCameraIndex) {
    ClearFlashOption();  // whatever the outcome of the switch
    if (RestartCamera(CameraDirection::Front)) {
      frontCamera = true;
    } else {
      // RestartCamera has already stopped and deinitialised the previous camera by the time the
      // front one fails, so the back camera must be brought up again. The radio group is then
      // moved back to match.
      RestartCamera(CameraDirection::Back);
      frontCamera = false;
      if (GuiRadioGroup* choice = View()->cameraChoice)
        choice->Select(OptionsMenuView::kBackCameraIndex);
    }
  } else {
    RestartCamera(CameraDirection::Back);
    frontCamera = false;
  }
  RaiseCloseRequested();
}

bool OptionsMenuHandler::RestartCamera(CameraDirection direction) {
  // Remembering whether the tracker ran keeps a camera switch from starting a tracker that was
  // stopped beforehand.
  const bool wasActive = StopTracker();
  CameraDevice& camera = CameraDevice::Instance();
  // The order matters: the current camera is stopped and released before Init selects the new
  // direction, and the tracker returns only after the camera's start call.
  camera.Stop();
  camera.Deinit();
  const bool ok = camera.Init(direction);
  camera.Start();  // also after a failed initialisation
  if (wasActive) StartTracker();
  return ok;
}

void OptionsMenuHandler::RestartBackCamera() {
  const bool wasActive = StopTracker();
  CameraDevice& camera = CameraDevice::Instance();
  camera.Stop();
  camera.Init(CameraDirection::Back);
  camera.Start();
  // From here on OnFlashToggled lets the flash option stay checked when the device accepts the
  // torch.
  frontCamera = false;
  if (wasActive) StartTracker();
}

bool OptionsMenuHandler::StopTracker() {
  arkit::ImageTracker* tracker = arkit::TrackerManager::Instance().GetImageTracker();
  // False covers both a missing tracker and one already stopped; in either case the callers leave
  // the tracker alone afterwards.
  if (!tracker || !tracker->IsActive()) return false;
  tracker->Stop();
  return true;
}

bool OptionsMenuHandler::StartTracker() {
  arkit::ImageTracker* tracker = arkit::TrackerManager::Instance().GetImageTracker();
  // A tracker that is already running also yields false, so the result tells whether this call
  // started it, not whether it is running.
  if (!tracker || tracker->IsActive()) return false;
  return tracker->Start();
}

void OptionsMenuHandler::OnArStarted() {
  // A refusal leaves the check mark and the recorded mode untouched. On success isOn is set
  // directly, so OnAutofocusToggled does not run and the menu is not asked to close.
  if (!CameraDevice::Instance().SetFocusMode(FocusMode::ContinuousAuto)) return;
  OptionsMenuView* v = View();
  v->set_AppliedFocusMode(FocusMode::ContinuousAuto);
  if (v->autofocusToggle) v->autofocusToggle->isOn = true;
}

void OptionsMenuHandler::OnAppPause(bool paused) {
  OptionsMenuView* v = View();
  // On resume the kit has started the camera again, so the mode reaches it.
  if (!paused && v->autofocusToggle && v->autofocusToggle->isOn) {
    CameraDevice::Instance().SetFocusMode(FocusMode::ContinuousAuto);
  }
  if (v->flashToggle) v->flashToggle->isOn = paused;
}

// The options menu handler keeps only run-time state; its options view
// loads the menu's images and fonts by fixed name (docs/resources.md).
void OptionsMenuHandler::RegisterFields(engine::ComponentRegistry& registry) {
  using engine::Font;
  using engine::Texture2D;
  using Menu = GuiMenuBuilder;
  // The paths come from the constants of the classes that own them, so a changed path needs no
  // second edit here.
  registry.Register<OptionsMenuHandler>("OptionsMenuHandler")
      .LoadsResource<Texture2D>(GuiBackdrop::kTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kTitleTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kItemTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kCheckOffTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kCheckOnTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kOptionOnTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kHeaderTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kButtonTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kButtonPressedTexturePath, "texture")
      .LoadsResource<Font>(Menu::kTallScreenFontPath, "font")
      .LoadsResource<Font>(Menu::kDenseScreenFontPath, "font")
      .LoadsResource<Font>(Menu::kOtherScreenFontPath, "font");
}

}  // namespace viewer
