// The order of engine messages, destruction and activation.

#include <gtest/gtest.h>

#include "engine/recorder.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"

using engine::GameObject;
using engine::Object;
using engine::Player;
using engine::Ref;
using enginetest::Journal;
using enginetest::MakeRecorder;
using enginetest::Recorder;

namespace {

std::vector<std::string> Lines(std::initializer_list<const char*> l) {
  return {l.begin(), l.end()};
}

}  // namespace

TEST(Lifecycle, MessagesRunInOrderWithStartBeforeFirstUpdate) {
  Journal j;  // outlives the player, which sends OnDestroy at teardown
  Player player;
  MakeRecorder(j, "a");
  EXPECT_EQ(j.lines, Lines({"a.Awake", "a.OnEnable"}));
  player.Step();
  // Layout and repaint passes: OnGUI twice in a frame without pointer events.
  EXPECT_EQ(j.lines, Lines({"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnGUI", "a.OnGUI"}));
}

TEST(Lifecycle, MessageOrderIsCreationOrder) {
  Journal j;  // outlives the player, which sends OnDestroy at teardown
  Player player;
  MakeRecorder(j, "a");
  MakeRecorder(j, "b");
  MakeRecorder(j, "c");
  player.Step();
  EXPECT_EQ(j.With("a.Update").size(), 1u);
  std::vector<std::string> updates;
  for (const auto& l : j.lines)
    if (l.find(".Update") != std::string::npos) updates.push_back(l);
  EXPECT_EQ(updates, Lines({"a.Update", "b.Update", "c.Update"}));
}

TEST(Lifecycle, OneGuiPassPerPointerEventBetweenLayoutAndRepaint) {
  Journal j;  // outlives the player, which sends OnDestroy at teardown
  Player player;
  MakeRecorder(j, "a");
  player.Step();
  j.lines.clear();
  player.QueueMouseDown({10, 10});
  player.Step();
  EXPECT_EQ(j.With("a.OnGUI").size(), 3u);  // layout, mouse down, repaint
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
  Journal j;  // outlives the player, which sends OnDestroy at teardown
  Player player;
  Recorder* a = MakeRecorder(j, "a");
  bool created = false;
  a->onUpdate = [&] {
    if (created) return;
    created = true;
    MakeRecorder(j, "b");
  };
  player.Step();
  EXPECT_EQ(j.With("b."), Lines({"b.Awake", "b.OnEnable"}));
  player.Step();
  EXPECT_EQ(j.With("b.").at(2), "b.Start");
  EXPECT_EQ(j.With("b.").at(3), "b.Update");
}

TEST(Lifecycle, DeferredDestroyRunsAfterUpdatesAndObjectTestTurnsFalse) {
  Journal j;  // outlives the player, which sends OnDestroy at teardown
  Player player;
  Recorder* a = MakeRecorder(j, "a");
  Recorder* b = MakeRecorder(j, "b");
  Ref<Recorder> ref = b;
  player.Step();
  j.lines.clear();
  a->onUpdate = [&] {
    Object::Destroy(b->gameObject());
    // Still alive until the end of the frame's updates.
    EXPECT_TRUE(ref);
  };
  player.Step();
  // b was destroyed after a's Update but still got its own Update this frame.
  EXPECT_EQ(j.lines,
            Lines({"a.Update", "b.Update", "b.OnDisable", "b.OnDestroy", "a.OnGUI", "a.OnGUI"}));
  EXPECT_FALSE(ref);
  EXPECT_THROW(ref->enabled(), engine::DeadReferenceError);
}

TEST(Lifecycle, DestroyingOneComponentLeavesItsObjectAndTheOthers) {
  Journal j;  // outlives the player, which sends OnDestroy at teardown
  Player player;
  Recorder* a = MakeRecorder(j, "a");
  Recorder* b = MakeRecorder(j, "b", a->gameObject());
  Ref<Recorder> aRef = a;
  Ref<GameObject> object = a->gameObject();
  player.Step();
  j.lines.clear();
  a->onUpdate = [&] { Object::Destroy(a); };
  player.Step();
  // Removed after the frame's updates: b still updated, a had no OnGUI.
  EXPECT_EQ(j.lines,
            Lines({"a.Update", "b.Update", "a.OnDisable", "a.OnDestroy", "b.OnGUI", "b.OnGUI"}));
  EXPECT_FALSE(aRef);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->GetComponent<Recorder>(), b);
  player.Step();
  EXPECT_EQ(j.With("b.Update").size(), 2u);
}

TEST(Lifecycle, DestroyImmediateSkipsLaterMessagesOfThePass) {
  Journal j;  // outlives the player, which sends OnDestroy at teardown
  Player player;
  Recorder* a = MakeRecorder(j, "a");
  Recorder* b = MakeRecorder(j, "b");
  player.Step();
  j.lines.clear();
  a->onUpdate = [&] {
    if (Ref<Recorder>(b)) Object::DestroyImmediate(b->gameObject());
  };
  player.Step();
  EXPECT_EQ(j.lines, Lines({"a.Update", "b.OnDisable", "b.OnDestroy", "a.OnGUI", "a.OnGUI"}));
}

TEST(Lifecycle, OnDestroyRunsOnceWhenDestroyedTwice) {
  Journal j;  // outlives the player, which sends OnDestroy at teardown
  Player player;
  Recorder* a = MakeRecorder(j, "a");
  GameObject* go = a->gameObject();
  Object::Destroy(go);
  Object::Destroy(go);
  player.Step();
  EXPECT_EQ(j.With("a.OnDestroy").size(), 1u);
  EXPECT_EQ(j.With("a.Start").size(), 1u);  // Start ran before the end-of-frame destroy
}

TEST(Lifecycle, DestroyingParentTakesChildrenAndComponents) {
  Journal j;  // outlives the player, which sends OnDestroy at teardown
  Player player;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  MakeRecorder(j, "c", child);
  Ref<GameObject> childRef = child;
  Object::DestroyImmediate(parent);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(j.With("c.OnDestroy").size(), 1u);
}

TEST(Lifecycle, DeactivationSendsOnDisableAndReactivationOnEnable) {
  Journal j;  // outlives the player, which sends OnDestroy at teardown
  Player player;
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform());
  MakeRecorder(j, "c", child);
  player.Step();
  j.lines.clear();
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  player.Step();
  parent->SetActive(true);
  player.Step();
  EXPECT_EQ(j.lines, Lines({"c.OnDisable", "c.OnEnable", "c.Update", "c.OnGUI", "c.OnGUI"}));
}

TEST(Lifecycle, AwakeWaitsForFirstActivation) {
  Journal j;  // outlives the player, which sends OnDestroy at teardown
  Player player;
  GameObject* go = GameObject::Create("g");
  go->SetActive(false);
  MakeRecorder(j, "g", go);
  player.Step();
  EXPECT_TRUE(j.lines.empty());
  go->SetActive(true);
  EXPECT_EQ(j.lines, Lines({"g.Awake", "g.OnEnable"}));
}

TEST(Lifecycle, DisabledBehaviourGetsNoUpdateOrGui) {
  Journal j;  // outlives the player, which sends OnDestroy at teardown
  Player player;
  Recorder* a = MakeRecorder(j, "a");
  player.Step();
  j.lines.clear();
  a->set_enabled(false);
  EXPECT_EQ(j.lines, Lines({"a.OnDisable"}));
  j.lines.clear();
  player.Step();
  EXPECT_TRUE(j.lines.empty());
  a->set_enabled(true);
  EXPECT_EQ(j.lines, Lines({"a.OnEnable"}));
}

TEST(Lifecycle, PauseReachesBehavioursOfActiveObjects) {
  Journal j;  // outlives the player, which sends OnDestroy at teardown
  Player player;
  MakeRecorder(j, "a");
  Recorder* b = MakeRecorder(j, "b");
  b->gameObject()->SetActive(false);
  j.lines.clear();
  player.SetPaused(true);
  player.SetPaused(true);
  player.SetPaused(false);
  EXPECT_EQ(j.lines, Lines({"a.Pause", "a.Resume"}));
}

TEST(Lifecycle, TeardownSendsOnDestroyToSceneObjects) {
  Journal j;
  Player outer;  // the run around it keeps none of the inner run's objects
  {
    Player player;
    MakeRecorder(j, "a");
    player.Step();
    EXPECT_GT(player.world().objects().liveCount(), 0u);
  }
  EXPECT_EQ(j.lines.back(), "a.OnDestroy");
  EXPECT_EQ(outer.world().objects().liveCount(), 0u);
}

namespace {
struct FixedCounter : engine::MonoBehaviour {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};
}  // namespace

TEST(Lifecycle, AFrameRunsAtMostItsBoundOfFixedStepsAndDropsTheBacklog) {
  struct Case {
    double frameTime;
    float fixedStep;
    int firstFrame;  // fixed steps of the first frame (time 0 and Start)
    int nextFrame;
  };
  const Case cases[] = {
      {1.0 / 60.0, 0.02f, 1, 1},  // the usual: about one step a frame
      {1.0, 0.02f, 1, 50},        // a long frame catches up in full
      // A tiny fixed step, and a frame far longer than the bound holds: each
      // frame runs the bound and no backlog carries into the next.
      {1.0 / 60.0, 1e-7f, 1, engine::kMaxFixedStepsPerFrame},
      {1e6, 0.02f, 1, engine::kMaxFixedStepsPerFrame},
  };
  for (const Case& c : cases) {
    engine::PlayerOptions options;
    options.frameTime = c.frameTime;
    Player player(options);
    player.set_fixedDeltaTime(c.fixedStep);
    auto* counter = GameObject::Create("fixed")->AddComponent<FixedCounter>();
    player.Step();
    EXPECT_EQ(counter->steps, c.firstFrame) << c.frameTime << " " << c.fixedStep;
    for (int frame = 0; frame < 3; ++frame) {
      const int before = counter->steps;
      player.Step();
      EXPECT_NEAR(counter->steps - before, c.nextFrame, 1) << c.frameTime << " " << c.fixedStep;
    }
  }
}
