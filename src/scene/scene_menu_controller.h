#pragma once
// The behaviour behind the scene's on-screen menu (built with the engine's
// user-interface module): a panel that slides up and down, opened and closed
// by a menu button; a hint to point the camera at a target, shown while no
// target is tracked and the menu is closed; a flash switch with an
// indicator; a switch between two view modes; content buttons; scene
// buttons; and a click sound. It also places the chosen content: in
// placement mode 0 it clones the chosen prefab onto the first tracked target
// of `targets` and removes it when none is tracked; in mode 1 it shows the
// clone with no target. The Escape key quits the application.
//
// The user-interface operations are called by the scene's events only
// (persistent listeners); the two slides are coroutines started by name.

#include <memory>
#include <vector>

#include "platform/arkit/trackable_behaviour.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/coroutine.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/selectable.h"

namespace viewer {

class SceneMenuController : public engine::MonoBehaviour {
 public:
  static constexpr const char* kClickSourceName = "MenuClickSound";
  static constexpr const char* kSlideToRest = "SlidePanelToRest";
  static constexpr const char* kSlideToOrigin = "SlidePanelToOrigin";
  // A slide stops when the panel is this close to its target.
  static constexpr float kStopDistance = 0.5f;

  // --- from the scene ---
  engine::Ref<engine::Behaviour> primaryModeBehaviour;
  engine::Ref<engine::Behaviour> secondaryModeBehaviourA;
  engine::Ref<engine::Behaviour> secondaryModeBehaviourB;
  engine::Ref<engine::Behaviour> flashIndicator;
  engine::Ref<engine::RectTransform> menuPanel;
  engine::Ref<engine::Component> panelCompanion;
  engine::Ref<engine::Component> scanHint;
  engine::Ref<engine::Selectable> menuButton;
  std::vector<engine::Ref<arkit::TrackableBehaviour>> targets;
  std::vector<engine::Ref<engine::GameObject>> firstTargetPrefabs;
  std::vector<engine::Ref<engine::GameObject>> otherTargetPrefabs;
  engine::Ref<engine::AudioClip> clickSound;
  // --- run-time state ---
  engine::Ref<engine::GameObject> contentInstance;
  engine::Ref<engine::AudioSource> clickSource;
  int placementMode = 0;    // from the scene: 0 attach to the tracked target, 1 free
  float slideSpeed = 0.2f;  // from the scene: the slide's interpolation rate, per second
  int viewMode = 0;
  float panelRestY = 0.0f;
  int selectedContent = 0;
  bool panelClosed = true;
  int trackedTarget = -1;

  SceneMenuController();

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Initial content (free mode), the panel's rest position, the click source.
  void Start() override;
  // Escape quits; in placement mode 0, the tracking scan, the hint and the
  // content's creation and removal.
  void Update() override;

  // --- user-interface operations ---
  void SetMenuOpen(bool open);
  void CycleViewMode();
  void SetFlash(bool on);
  void LoadSceneByIndex(int index);
  // Replaces the content. An index outside the array it clones from is
  // refused with a logged error, and nothing changes; with nothing tracked
  // in placement mode 0 no array is used, and the choice is recorded.
  void ShowContent(int index);
  void PlayClickSound();

  // --- coroutine operations, started by name ---
  std::unique_ptr<engine::IEnumerator> SlidePanelToRest();
  std::unique_ptr<engine::IEnumerator> SlidePanelToOrigin();

  // The slides' step: y moved by the fraction slideSpeed × frame time
  // (clamped to 1) of the remaining distance, x set to 0.
  void StepPanelTowards(float targetY);
  float PanelY() const;
  void SetCompanionActive(bool active);
  // A slide has ended ("origin" or "rest"), for the trace.
  void SlideArrived(const char* at);
  void SetMenuButtonInteractable(bool interactable);

 private:
  // The prefabs the content is cloned from now: the first target's in free
  // mode and for the first target, the other targets' for the others; none
  // with nothing tracked in attach mode, or in a mode that clones nothing.
  const std::vector<engine::Ref<engine::GameObject>>* ContentSource() const;
  void ReportMissingReferences();

  int refusedContent_ = -1;  // the index last refused, so the error is logged once
};

}  // namespace viewer
