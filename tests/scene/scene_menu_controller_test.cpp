// The scene menu: the panel's slides, content placement on the tracked
// target or free, view modes, the torch switch, scene loading, the click
// sound and the Escape key.

#include "scene/scene_menu_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/arkit/image_target_behaviour.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/application.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/selectable.h"

namespace viewer {
namespace {

using arkit::TrackableStatus;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Runs `onUpdate` in its Update: created after the controller, so it runs after it.
class LaterProbe : public engine::MonoBehaviour {
 public:
  std::vector<int> updates;
  void Update() override { updates.push_back(engine::Player::Current().frame()); }
};

// A menu with its panel resting at (30, -400), two targets, two content
// choices per array (prefabs), a click sound and three mode behaviours.
struct MenuRig {
  explicit MenuRig(int placementMode = 0, float slideSpeed = 0.2f) {
    player.SetTraceSink([this](const engine::TraceRecord& r) { records.push_back(r); });
    panel = GameObject::Create("Panel")->AddComponent<engine::RectTransform>();
    panel->set_anchoredPosition(Vector2(30, -400));
    companion = GameObject::Create("Companion");
    companion->SetActive(false);
    hint = GameObject::Create("Hint");
    button = GameObject::Create("MenuButton")->AddComponent<engine::Button>();
    for (const char* name : {"Primary", "SecondA", "SecondB", "Indicator"})
      modes.push_back(GameObject::Create(name)->AddComponent<engine::Image>());
    modes[1]->set_enabled(false);  // the scene's own flags
    for (const char* name : {"stones", "chips"}) {
      auto* t = GameObject::Create(name)->AddComponent<arkit::ImageTargetBehaviour>();
      t->trackableName = name;
      targets.push_back(t);
    }
    targets[1]->transform()->set_position(Vector3(1, 2, 3));
    targets[1]->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
    for (const char* name : {"Box", "Cube", "Ball", "Orb"}) {
      GameObject* prefab = GameObject::Create(name);
      prefab->MarkPrefab();
      prefabs.push_back(prefab);
    }
    menu = GameObject::Create("Menu")->AddComponent<SceneMenuController>();
    menu->primaryModeBehaviour = modes[0];
    menu->secondaryModeBehaviourA = modes[1];
    menu->secondaryModeBehaviourB = modes[2];
    menu->flashIndicator = modes[3];
    menu->menuPanel = panel;
    menu->panelCompanion = companion->transform();
    menu->scanHint = hint->transform();
    menu->menuButton = button;
    menu->targets = {targets[0], targets[1]};
    menu->firstTargetPrefabs = {prefabs[0], prefabs[1]};
    menu->otherTargetPrefabs = {prefabs[2], prefabs[3]};
    menu->clickSound = engine::AudioClip::Create("click", 1, 1000, std::vector<float>(100, 0.5f));
    menu->placementMode = placementMode;
    menu->slideSpeed = slideSpeed;
    later = GameObject::Create("Later")->AddComponent<LaterProbe>();
    player.Step();  // frame 0: Start
  }
  ~MenuRig() { player.SetTraceSink(nullptr); }

  void Track(int i, TrackableStatus s) { targets[static_cast<size_t>(i)]->ApplyStatus(s); }
  GameObject* content() const { return menu->contentInstance.lock(); }
  std::string ContentName() const { return content() ? content()->name() : "none"; }
  float y() const { return panel->anchoredPosition().y; }
  std::vector<engine::TraceRecord> Of(const std::string& kind) const {
    std::vector<engine::TraceRecord> out;
    for (const auto& r : records)
      if (r.kind == kind) out.push_back(r);
    return out;
  }
  int Errors() const {
    int n = 0;
    for (const engine::LogEntry& e : player.log()) n += e.level == engine::LogLevel::Error;
    return n;
  }

  std::vector<engine::TraceRecord> records;  // before the player: its tear-down still traces
  engine::Player player;
  engine::RectTransform* panel = nullptr;
  GameObject* companion = nullptr;
  GameObject* hint = nullptr;
  engine::Button* button = nullptr;
  std::vector<engine::Image*> modes;
  std::vector<arkit::ImageTargetBehaviour*> targets;
  std::vector<GameObject*> prefabs;
  SceneMenuController* menu = nullptr;
  LaterProbe* later = nullptr;
};

TEST(SceneMenuSlide, EachStepCoversSlideSpeedTimesFrameTimeOfTheRestAndStopsWithinHalfAUnit) {
  MenuRig rig;
  EXPECT_FLOAT_EQ(rig.menu->panelRestY, -400);
  rig.menu->SetMenuOpen(true);  // the first step runs at once
  EXPECT_FALSE(rig.button->interactable());
  EXPECT_FALSE(rig.menu->panelClosed);
  EXPECT_EQ(rig.panel->anchoredPosition().x, 0.0f);  // x goes to 0 at every step
  float expected = -400.0f;
  expected += (0.0f - expected) * (0.2f * (1.0f / 60.0f));  // 1/300 of the distance
  EXPECT_FLOAT_EQ(rig.y(), expected);
  EXPECT_NEAR(rig.y(), -400.0f * 299.0f / 300.0f, 1e-3f);

  int frames = 0;
  while (!rig.companion->activeSelf() && frames < 5000) {
    EXPECT_LT(std::fabs(rig.y()), 400.0f);
    EXPECT_FALSE(rig.button->interactable());
    rig.player.Step();
    ++frames;
  }
  ASSERT_TRUE(rig.companion->activeSelf());
  // Not snapped: it ends within 0.5 of 0 (at 1/300 per frame, short of it).
  EXPECT_LE(std::fabs(rig.y()), 0.5f);
  EXPECT_NE(rig.y(), 0.0f);
  // ln(800) / -ln(299/300) steps from 400 to 0.5: about 2002.
  EXPECT_NEAR(frames, 2002, 2);
  ASSERT_EQ(rig.Of("scene-menu").size(), 1u);
  EXPECT_EQ(rig.Of("scene-menu")[0].fields["op"], "slide-arrived");
  EXPECT_EQ(rig.Of("scene-menu")[0].fields["at"], "origin");
}

TEST(SceneMenuSlide, AStepOfOneOrMoreLandsExactlyOnTheTarget) {
  for (float speed : {60.0f, 600.0f}) {  // × 1/60 s: 1 and 10
    MenuRig rig(0, speed);
    rig.menu->SetMenuOpen(true);
    EXPECT_EQ(rig.y(), 0.0f) << speed;
    EXPECT_FALSE(rig.companion->activeSelf());  // the arrival is seen at the next resume
    rig.player.Step();
    EXPECT_TRUE(rig.companion->activeSelf());
    rig.menu->SetMenuOpen(false);
    EXPECT_FALSE(rig.companion->activeSelf());
    EXPECT_EQ(rig.y(), -400.0f) << speed;
    EXPECT_FALSE(rig.button->interactable());
    rig.player.Step();
    EXPECT_TRUE(rig.button->interactable());
  }
}

TEST(SceneMenuSlide, OpeningWhenAlreadyOpenActsAtOnceAndMovesNothing) {
  MenuRig rig;
  rig.panel->set_anchoredPosition(Vector2(30, 0.3f));
  rig.menu->SetMenuOpen(true);
  EXPECT_FALSE(rig.button->interactable());
  EXPECT_TRUE(rig.companion->activeSelf());
  EXPECT_EQ(rig.panel->anchoredPosition(), Vector2(30, 0.3f));
}

TEST(SceneMenuSlide, ClosingDuringTheOpeningSlideGoesBackFromWhereThePanelIs) {
  MenuRig rig(0, 6.0f);  // a tenth of the distance per frame
  rig.menu->SetMenuOpen(true);
  rig.player.StepFrames(5);
  const float at = rig.y();
  ASSERT_LT(at, -100.0f);
  rig.menu->SetMenuOpen(false);
  EXPECT_TRUE(rig.menu->panelClosed);
  EXPECT_FLOAT_EQ(rig.y(), at + (-400.0f - at) * 0.1f);  // back, from where it was
  while (!rig.button->interactable() && rig.player.frame() < 1000) {
    EXPECT_FALSE(rig.companion->activeSelf());
    rig.player.Step();
  }
  EXPECT_TRUE(rig.button->interactable());
  EXPECT_LE(std::fabs(rig.y() + 400.0f), 0.5f);
  EXPECT_FALSE(rig.companion->activeSelf());
  ASSERT_EQ(rig.Of("scene-menu").size(), 1u);
  EXPECT_EQ(rig.Of("scene-menu")[0].fields["at"], "rest");
}

TEST(SceneMenuContent, TheLowestTrackedTargetGetsContentFromItsArrayKeepingTheWorldPose) {
  MenuRig rig;
  rig.player.Step();
  EXPECT_EQ(rig.content(), nullptr);
  EXPECT_EQ(rig.menu->trackedTarget, -1);
  EXPECT_TRUE(rig.hint->activeSelf());

  rig.Track(1, TrackableStatus::Tracked);
  rig.player.Step();
  EXPECT_EQ(rig.menu->trackedTarget, 1);
  EXPECT_EQ(rig.ContentName(), "Ball");  // the other targets' array
  EXPECT_FALSE(rig.hint->activeSelf());
  EXPECT_EQ(rig.content()->transform()->parent(), rig.targets[1]->transform());
  const Vector3 p = rig.content()->transform()->position();
  EXPECT_NEAR(p.x, 0, 1e-5f);
  EXPECT_NEAR(p.y, 0, 1e-5f);
  EXPECT_NEAR(p.z, 0, 1e-5f);
  EXPECT_NEAR(std::fabs(rig.content()->transform()->rotation().w), 1.0f, 1e-5f);

  // Tracking passes to target 0 with no frame between: the content stays.
  GameObject* onOne = rig.content();
  rig.Track(0, TrackableStatus::Detected);
  rig.player.Step();
  EXPECT_EQ(rig.menu->trackedTarget, 0);
  EXPECT_EQ(rig.content(), onOne);

  // A choice replaces it on the target tracked now, from target 0's array;
  // the old clone is gone before the new one exists.
  engine::Ref<GameObject> old = onOne;
  rig.menu->ShowContent(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(rig.ContentName(), "Cube");
  EXPECT_EQ(rig.content()->transform()->parent(), rig.targets[0]->transform());
  EXPECT_EQ(rig.menu->selectedContent, 1);

  // Destroyed from outside: made again while a target is tracked.
  engine::Object::DestroyImmediate(rig.content());
  rig.player.Step();
  EXPECT_EQ(rig.ContentName(), "Cube");

  // No target found: the content goes; the hint shows while the menu is closed.
  for (TrackableStatus lost : {TrackableStatus::Undefined, static_cast<TrackableStatus>(5)}) {
    rig.Track(0, lost);
    rig.Track(1, TrackableStatus::NotFound);
    rig.player.Step();
    EXPECT_EQ(rig.menu->trackedTarget, -1);
    EXPECT_EQ(rig.content(), nullptr);
    EXPECT_TRUE(rig.hint->activeSelf());
  }
  rig.menu->SetMenuOpen(true);
  rig.player.Step();
  EXPECT_FALSE(rig.hint->activeSelf());

  const auto menu = rig.Of("scene-menu");
  ASSERT_GE(menu.size(), 4u);
  EXPECT_EQ(menu[0].fields["op"], "content");
  EXPECT_EQ(menu[0].fields["target"], "chips");
  EXPECT_EQ(menu[0].fields["content"], "Ball");
}

TEST(SceneMenuContent, TwoTargetsFoundTogetherGiveTheContentToTargetZero) {
  MenuRig rig;
  rig.menu->ShowContent(1);  // nothing tracked: only the choice is kept
  EXPECT_EQ(rig.content(), nullptr);
  EXPECT_EQ(rig.menu->selectedContent, 1);
  rig.Track(1, TrackableStatus::ExtendedTracked);
  rig.Track(0, TrackableStatus::Tracked);
  rig.player.Step();
  EXPECT_EQ(rig.ContentName(), "Cube");
  EXPECT_EQ(rig.content()->transform()->parent(), rig.targets[0]->transform());
}

TEST(SceneMenuContent, AnIndexOutsideTheArrayIsRefusedWithAnErrorAndChangesNothing) {
  MenuRig rig;
  rig.Track(0, TrackableStatus::Tracked);
  rig.player.Step();
  GameObject* shown = rig.content();
  ASSERT_NE(shown, nullptr);
  for (int bad : {2, -1}) {
    rig.menu->ShowContent(bad);
    EXPECT_EQ(rig.content(), shown) << bad;
    EXPECT_EQ(rig.menu->selectedContent, 0);
  }
  EXPECT_EQ(rig.Errors(), 2);
  rig.menu->ShowContent(-1);  // the same refusal again is not logged again
  EXPECT_EQ(rig.Errors(), 2);
}

TEST(SceneMenuContent, WithNothingTrackedAnyChoiceRemovesTheOldContentAndIsRecorded) {
  MenuRig rig;
  rig.player.Step();
  ASSERT_EQ(rig.menu->trackedTarget, -1);
  // Content left from earlier in the frame: the choice removes it.
  engine::Ref<GameObject> old = GameObject::Create("Leftover");
  rig.menu->contentInstance = old;
  rig.menu->ShowContent(3);  // in neither array; none is used while nothing is tracked
  EXPECT_FALSE(old);
  EXPECT_EQ(rig.menu->selectedContent, 3);
  EXPECT_EQ(rig.Errors(), 0);
  // The target found next has no such entry: nothing is cloned, one error.
  rig.Track(0, TrackableStatus::Tracked);
  rig.player.StepFrames(3);
  EXPECT_EQ(rig.content(), nullptr);
  EXPECT_FALSE(rig.hint->activeSelf());
  EXPECT_EQ(rig.Errors(), 1);
  rig.menu->ShowContent(1);
  EXPECT_EQ(rig.ContentName(), "Cube");
}

TEST(SceneMenuContent, WithoutTargetsNoContentComesAndTheHintFollowsTheMenu) {
  MenuRig rig;
  rig.menu->targets.clear();
  rig.Track(0, TrackableStatus::Tracked);
  rig.player.Step();
  EXPECT_EQ(rig.content(), nullptr);
  EXPECT_TRUE(rig.hint->activeSelf());
  rig.menu->SetMenuOpen(true);
  rig.player.Step();
  EXPECT_FALSE(rig.hint->activeSelf());
  rig.menu->SetMenuOpen(false);
  rig.player.Step();
  EXPECT_TRUE(rig.hint->activeSelf());
}

TEST(SceneMenuContent, TheFreeModeShowsEntryZeroWithoutAParentAndLeavesItToTheButtons) {
  MenuRig rig(1);
  EXPECT_EQ(rig.ContentName(), "Box");
  EXPECT_EQ(rig.content()->transform()->parent(), nullptr);
  rig.hint->SetActive(false);
  rig.player.StepFrames(2);  // nothing tracked: in this mode Update touches neither
  EXPECT_EQ(rig.ContentName(), "Box");
  EXPECT_FALSE(rig.hint->activeSelf());
  rig.Track(1, TrackableStatus::Tracked);
  rig.menu->ShowContent(1);
  EXPECT_EQ(rig.ContentName(), "Cube");  // always the first array
  EXPECT_EQ(rig.content()->transform()->parent(), nullptr);
  EXPECT_EQ(rig.menu->trackedTarget, -1);
}

TEST(SceneMenu, EscapeQuitsAndTheRestOfTheFrameStillRuns) {
  for (int mode : {0, 1}) {
    MenuRig rig(mode);
    rig.Track(0, TrackableStatus::Tracked);
    rig.player.QueueKeyDown(27);
    rig.player.Step();
    EXPECT_TRUE(rig.player.quitRequested()) << mode;
    EXPECT_EQ(rig.later->updates.back(), rig.player.frame()) << mode;
    // Mode 0 still scans in that frame; mode 1 does not.
    EXPECT_EQ(rig.menu->trackedTarget, mode == 0 ? 0 : -1) << mode;
  }
}

TEST(SceneMenu, CycleViewModeSwitchesTheThreeBehaviours) {
  MenuRig rig;
  // The scene's flags hold until the first switch.
  EXPECT_TRUE(rig.modes[0]->enabled());
  EXPECT_FALSE(rig.modes[1]->enabled());
  EXPECT_TRUE(rig.modes[2]->enabled());
  rig.menu->CycleViewMode();
  EXPECT_EQ(rig.menu->viewMode, 1);
  EXPECT_FALSE(rig.modes[0]->enabled());
  EXPECT_TRUE(rig.modes[1]->enabled());
  EXPECT_TRUE(rig.modes[2]->enabled());
  rig.menu->CycleViewMode();
  EXPECT_EQ(rig.menu->viewMode, 0);
  EXPECT_TRUE(rig.modes[0]->enabled());
  EXPECT_FALSE(rig.modes[1]->enabled());
  EXPECT_FALSE(rig.modes[2]->enabled());
  rig.menu->viewMode = 5;  // anything from 1 up goes to 0
  rig.menu->CycleViewMode();
  EXPECT_EQ(rig.menu->viewMode, 0);
}

TEST(SceneMenu, TheFlashIndicatorFollowsTheRequestEvenWhenTheTorchIsRefused) {
  MenuRig rig;  // the camera is not started: the device refuses
  rig.menu->SetFlash(true);
  EXPECT_TRUE(rig.modes[3]->enabled());
  rig.menu->SetFlash(false);
  EXPECT_FALSE(rig.modes[3]->enabled());
  const auto camera = rig.Of("camera");
  ASSERT_EQ(camera.size(), 2u);
  EXPECT_EQ(camera[0].fields["op"], "CameraDevice.SetFlashTorchMode");
  EXPECT_EQ(camera[0].fields["on"], true);
  EXPECT_EQ(camera[0].fields["result"], false);
  EXPECT_EQ(camera[1].fields["on"], false);
}

TEST(SceneMenu, TheClickSoundPlaysAsOverlappingOneShotsFromItsOwnObject) {
  MenuRig rig;
  engine::AudioSource* source = rig.menu->clickSource.lock();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->gameObject()->name(), SceneMenuController::kClickSourceName);
  rig.menu->PlayClickSound();
  rig.menu->PlayClickSound();
  EXPECT_EQ(source->voices().size(), 2u);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_EQ(rig.Of("audio").size(), 2u);
}

TEST(SceneMenu, LoadSceneByIndexReplacesTheSceneAtTheNextFrame) {
  MenuRig rig;
  std::vector<int> loaded;
  rig.player.SetSceneLoader(
      [&loaded](int index) {
        loaded.push_back(index);
        GameObject::Create("Second");
      },
      2);
  engine::Ref<SceneMenuController> menu = rig.menu;
  menu->LoadSceneByIndex(1);
  EXPECT_TRUE(menu);  // not before the next frame
  rig.player.Step();
  EXPECT_FALSE(menu);  // not additive: the menu's scene is gone
  EXPECT_EQ(loaded, std::vector<int>{1});
  EXPECT_NE(GameObject::Find("Second"), nullptr);
  EXPECT_EQ(GameObject::Find("Panel"), nullptr);
  EXPECT_EQ(rig.Of("scene-load").size(), 1u);
}

}  // namespace
}  // namespace viewer
