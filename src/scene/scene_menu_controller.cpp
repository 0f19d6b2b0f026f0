/*
 * Drives the on-screen menu and decides which content is shown. Scene events call the public
 * operations, while Update scans the targets each frame in placement mode 0 and creates or removes
 * the content to match. Both paths meet in ShowContent, which asks ContentSource for the prefab
 * list, and they share trackedTarget, selectedContent and contentInstance. SetMenuOpen starts a
 * slide routine by name, and that routine calls back into PanelY, StepPanelTowards and the small
 * setters until the panel arrives. Unset references are reported once at Start and then skipped
 * where they are used.
 */
#include "scene/scene_menu_controller.h"

#include <algorithm>
#include <string>

#include "platform/arkit/camera_device.h"
#include "platform/arkit/trackable_status.h"
#include "platform/engine/core/application.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/time.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/scene/scene_types.h"
#include "scene/panel_to_origin_routine.h"
#include "scene/panel_to_rest_routine.h"

namespace viewer {

namespace {

// Clamping t keeps a long frame from carrying the result past b.
float Lerp(float a, float b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

// What the menu shows, for the trace (kind "scene-menu").
void Record(const char* op, nlohmann::json fields) {
  fields["op"] = op;
  engine::Trace::Emit("scene-menu", std::move(fields));
}

// Switches the whole object that carries the component, not just the component; an empty reference
// is ignored.
void SetObjectActive(const engine::Ref<engine::Component>& c, bool active) {
  if (engine::Component* comp = c.lock()) comp->gameObject()->SetActive(active);
}

}  // namespace

// Ties each name to a factory, so that StartCoroutine can be given a name in SetMenuOpen and every
// start gets a fresh routine with its step at 0.
SceneMenuController::SceneMenuController() {
  RegisterCoroutine(kSlideToRest, [this] { return SlidePanelToRest(); });
  RegisterCoroutine(kSlideToOrigin, [this] { return SlidePanelToOrigin(); });
}

void SceneMenuController::ReportMissingReferences() {
  std::string missing;
  auto need = [&missing](bool set, const char* name) {
    // The separator goes before every name but the first, giving for example "menuPanel,
    // clickSound" in a single log line.
    if (!set) missing += (missing.empty() ? "" : ", ") + std::string(name);
  };
  need(static_cast<bool>(primaryModeBehaviour), "primaryModeBehaviour");
  need(static_cast<bool>(secondaryModeBehaviourA), "secondaryModeBehaviourA");
  need(static_cast<bool>(secondaryModeBehaviourB), "secondaryModeBehaviourB");
  need(static_cast<bool>(flashIndicator), "flashIndicator");
  need(static_cast<bool>(menuPanel), "menuPanel");
  need(static_cast<bool>(panelCompanion), "panelCompanion");
  need(static_cast<bool>(scanHint), "scanHint");
  need(static_cast<bool>(menuButton), "menuButton");
  need(static_cast<bool>(clickSound), "clickSound");
  // An empty list passes this test, as all_of is true for no elements.
  need(std::all_of(targets.begin(), targets.end(), [](const auto& t) { return t.alive(); }),
       "targets (an empty entry)");
  if (!missing.empty()) {
    engine::Debug::LogError("SceneMenuController on \"" + gameObject()->name() +
                            "\": not set in the scene: " + missing +
                            "; what uses them does nothing");
  }
}

void SceneMenuController::Start() {
  ReportMissingReferences();
  // Free mode gets its content here because Update returns early in every mode but 0.
  if (placementMode == 1) ShowContent(0);
  // Must be read before any slide moves the panel, as the closing slide returns to this value.
  panelRestY = PanelY();
  engine::GameObject* holder = engine::GameObject::Create(kClickSourceName);
  clickSource = holder->AddComponent<engine::AudioSource>();
}

void SceneMenuController::Update() {
  // Quitting takes effect after the frame: the rest of it still runs.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
  if (placementMode != 0) return;

  if (!targets.empty()) {
    // Worked out afresh each frame, and the lowest index wins: with targets 1 and 2 both found,
    // the result is 1.
    trackedTarget = -1;
    for (size_t i = 0; i < targets.size(); ++i) {
      arkit::TrackableBehaviour* t = targets[i].lock();
      if (t && arkit::IsFound(t->CurrentStatus())) {
        trackedTarget = static_cast<int>(i);
        break;
      }
    }
  }
  if (trackedTarget != -1) {
    SetObjectActive(scanHint, false);
    // Creates content only when none exists, so a target that stays tracked does not cause a new
    // clone each frame.
    if (!contentInstance) ShowContent(selectedContent);
  } else {
    SetObjectActive(scanHint, panelClosed);
    if (engine::GameObject* content = contentInstance.lock()) {
      // Recorded before the removal, because the name is read from the object.
      Record("content-removed", {{"content", content->name()}});
      // contentInstance is not reset here; showing the content again later relies on the reference
      // reading as empty once its object is destroyed.
      engine::Object::DestroyImmediate(content);
    }
  }
}

void SceneMenuController::SetMenuOpen(bool open) {
  // A slide under way stops where the panel is now.
  StopAllCoroutines();
  // The new routine starts from the panel's present height, and with the old one stopped no two
  // slides pull the panel in opposite directions.
  StartCoroutine(open ? kSlideToOrigin : kSlideToRest);
  // Changes at once rather than on arrival, so the scan hint follows the request and not the
  // slide.
  panelClosed = !open;
}

std::unique_ptr<engine::IEnumerator> SceneMenuController::SlidePanelToRest() {
  return std::make_unique<PanelToRestRoutine>(this);
}

std::unique_ptr<engine::IEnumerator> SceneMenuController::SlidePanelToOrigin() {
  return std::make_unique<PanelToOriginRoutine>(this);
}

float SceneMenuController::PanelY() const {
  engine::RectTransform* panel = menuPanel.lock();
  // Without a panel the height reads 0. The opening slide then counts as arrived on its first step
  // instead of waiting for a panel that cannot move.
  return panel ? panel->anchoredPosition().y : 0.0f;
}

void SceneMenuController::StepPanelTowards(float targetY) {
  engine::RectTransform* panel = menuPanel.lock();
  if (!panel) return;
  // Each step covers a share of what is left, so the panel slows down as it nears the target. With
  // slideSpeed 0.2 and a frame of 0.05 s the share is 0.01, taking y from 100 to 99 on the way to
  // 0. The routines therefore need kStopDistance to finish.
  const float y = panel->anchoredPosition().y;
  panel->set_anchoredPosition(
      engine::Vector2(0.0f, Lerp(y, targetY, slideSpeed * engine::Time::deltaTime())));
}

void SceneMenuController::SlideArrived(const char* at) {
  // The recorded y can be up to kStopDistance off the target, since the panel is not snapped into
  // place.
  Record("slide-arrived", {{"at", at}, {"y", PanelY()}});
}

void SceneMenuController::SetCompanionActive(bool active) {
  SetObjectActive(panelCompanion, active);
}

void SceneMenuController::SetMenuButtonInteractable(bool interactable) {
  if (engine::Selectable* button = menuButton.lock()) button->set_interactable(interactable);
}

void SceneMenuController::CycleViewMode() {
  // Alternates between 0 and 1; any value of 1 or more goes back to 0.
  viewMode = viewMode >= 1 ? 0 : viewMode + 1;
  const bool primary = viewMode == 0;
  if (engine::Behaviour* b = primaryModeBehaviour.lock()) b->set_enabled(primary);
  if (engine::Behaviour* b = secondaryModeBehaviourA.lock()) b->set_enabled(!primary);
  if (engine::Behaviour* b = secondaryModeBehaviourB.lock()) b->set_enabled(!primary);
  Record("view-mode", {{"value", viewMode}});
}

void SceneMenuController::SetFlash(bool on) {
  // The indicator follows the request, whatever the device answers.
  arkit::CameraDevice::Instance().SetFlashTorchMode(on);
  if (engine::Behaviour* indicator = flashIndicator.lock()) indicator->set_enabled(on);
}

void SceneMenuController::LoadSceneByIndex(int index) {
  engine::Application::LoadLevel(index);
}

// A null result means there is nothing to clone from at present, which ShowContent accepts. An
// empty list is different: every index into it is refused.
const std::vector<engine::Ref<engine::GameObject>>* SceneMenuController::ContentSource() const {
  if (placementMode == 1) return &firstTargetPrefabs;
  if (placementMode != 0 || trackedTarget < 0) return nullptr;
  return trackedTarget == 0 ? &firstTargetPrefabs : &otherTargetPrefabs;
}

void SceneMenuController::ShowContent(int index) {
  const auto* source = ContentSource();
  // Checked before anything is destroyed, so a refusal leaves the present content and
  // selectedContent untouched. With three prefabs, index 3 is refused, and so is an index whose
  // entry is empty.
  if (source && !(index >= 0 && static_cast<size_t>(index) < source->size() &&
                  (*source)[static_cast<size_t>(index)].alive())) {
    // Update asks again every frame while a target is tracked and no content exists, so without
    // this test the same error would be logged each frame.
    if (refusedContent_ != index) {
      refusedContent_ = index;
      engine::Debug::LogError("SceneMenuController on \"" + gameObject()->name() +
                              "\": no content prefab " + std::to_string(index) +
                              " to show; the content stays as it is");
    }
    return;
  }
  // An accepted choice clears the memory, so a later refusal of the same index is logged again.
  refusedContent_ = -1;
  if (engine::GameObject* old = contentInstance.lock()) engine::Object::DestroyImmediate(old);
  contentInstance = nullptr;

  // With nothing to clone from (nothing tracked in attach mode) the choice is
  // only recorded, for the next tracked target.
  if (source) {
    engine::GameObject* clone =
        engine::Object::Instantiate((*source)[static_cast<size_t>(index)].get(),
                                    engine::Vector3(0, 0, 0), engine::Quaternion::identity());
    contentInstance = clone;
    // Stays null in the trace when the clone is attached to no target.
    nlohmann::json on = nullptr;
    if (placementMode == 0) {
      // The index is valid here: in mode 0 ContentSource gives a list only when trackedTarget is
      // not negative, and Update takes that value from a position in targets.
      if (arkit::TrackableBehaviour* target = targets[static_cast<size_t>(trackedTarget)].lock()) {
        clone->transform()->SetParent(target->transform(), true);
        on = target->TrackableName();
      }
    }
    Record("content", {{"index", index}, {"content", clone->name()}, {"target", on}});
  }
  // Also reached when nothing was cloned; Update passes this value back to ShowContent once a
  // target is tracked.
  selectedContent = index;
}

void SceneMenuController::PlayClickSound() {
  // The source is created in Start, so a click before that makes no sound.
  if (engine::AudioSource* source = clickSource.lock())
    source->PlayOneShot(clickSound.lock(), 1.0f);
}

// The strings are the names under which fields and operations are registered, so changing one
// affects scenes that use it, even if the C++ member keeps its name.
void SceneMenuController::RegisterFields(engine::ComponentRegistry& registry) {
  // Declared order; the run-time state is no scene data. Every reference
  // from the scene must be set, each entry of `targets` too.
  registry.Register<SceneMenuController>("SceneMenuController")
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
        // Mode 1 asks for index 0 in Start, which an empty list would refuse.
        if (m.placementMode == 1 && m.firstTargetPrefabs.empty())
          return "placementMode 1 shows firstTargetPrefabs[0] at start, but the array is empty";
        // With three prefabs in one list and two in the other, index 2 works on only one side. A
        // single target never uses the second list, so the lengths matter only from two targets
        // on.
        if (m.targets.size() > 1 && m.firstTargetPrefabs.size() != m.otherTargetPrefabs.size())
          return "firstTargetPrefabs and otherTargetPrefabs differ in length, so a content index "
                 "is not valid on every target";
        return "";
      });
}

}  // namespace viewer
