// The frame loop's order: where deferred destroys run against the frame's
// coroutines and GUI passes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/recorder.h"
#include "platform/engine/core/coroutine.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"

using engine::GameObject;
using engine::Object;
using engine::Player;
using engine::Ref;
using engine::Wait;
using enginetest::Journal;
using enginetest::MakeRecorder;
using enginetest::Recorder;

namespace {

// Runs `step` at each resume, waiting `wait` in between, for ever.
class Loop : public engine::IEnumerator {
 public:
  Loop(Wait wait, std::function<void()> step) : wait_(wait), step_(std::move(step)) {}
  bool MoveNext() override {
    if (started_) step_();
    started_ = true;
    return true;
  }
  Wait Current() const override { return wait_; }

 private:
  Wait wait_;
  std::function<void()> step_;
  bool started_ = false;
};

// Calls `onGui` in its OnGUI passes.
class GuiCaller : public engine::MonoBehaviour {
 public:
  std::function<void()> onGui;
  void OnGUI() override {
    if (onGui) onGui();
  }
};

std::vector<std::string> Lines(std::initializer_list<const char*> l) {
  return {l.begin(), l.end()};
}

TEST(Player, DeferredDestroysRunAfterTheFramesRoutinesAndBeforeItsGuiPasses) {
  Journal j;  // outlives the player, which sends OnDestroy at teardown
  Player player;
  Recorder* a = MakeRecorder(j, "a");
  Recorder* b = MakeRecorder(j, "b");
  Recorder* c = MakeRecorder(j, "c");
  bool destroyB = false;
  c->StartCoroutine(std::make_unique<Loop>(Wait::NextFrame(), [&] {
    j.Add("c.routine");
    if (destroyB) Object::Destroy(b->gameObject());
  }));
  player.Step();
  player.Step();
  j.lines.clear();

  // c is destroyed from an Update: its routine still runs in this frame, and
  // what the routine destroys goes before the GUI passes, with c.
  a->onUpdate = [&] {
    Object::Destroy(c->gameObject());
    destroyB = true;
    a->onUpdate = nullptr;
  };
  player.Step();
  EXPECT_EQ(j.lines, Lines({"a.Update", "b.Update", "c.Update", "c.routine", "c.OnDisable",
                            "c.OnDestroy", "b.OnDisable", "b.OnDestroy", "a.OnGUI", "a.OnGUI"}));
}

struct LateRequest {
  const char* from;
  // Makes `destroy` run from that point of the next frame.
  std::function<void(std::function<void()> destroy)> arrange;
};

TEST(Player, DestroysAskedForAfterTheDeferredStepGoAtTheEndOfTheSameFrame) {
  const std::vector<LateRequest> cases = {
      {"OnGUI",
       [](std::function<void()> destroy) {
         auto* caller = GameObject::Create("caller")->AddComponent<GuiCaller>();
         caller->onGui = [caller, destroy] {
           destroy();
           caller->onGui = nullptr;
         };
       }},
      {"an end-of-frame routine",
       [](std::function<void()> destroy) {
         auto* host = GameObject::Create("host")->AddComponent<GuiCaller>();
         host->StartCoroutine(std::make_unique<Loop>(Wait::EndOfFrame(), destroy));
       }},
  };
  for (const LateRequest& c : cases) {
    SCOPED_TRACE(c.from);
    Journal j;
    Player player;
    Recorder* victim = MakeRecorder(j, "victim");
    Ref<Recorder> ref = victim;
    player.Step();
    // The routine case asks again on later frames: by then the victim is gone.
    c.arrange([ref] {
      if (ref) Object::Destroy(ref->gameObject());
    });
    player.Step();  // the request comes in this frame
    EXPECT_FALSE(ref) << "destroyed before the frame ends, not in the next frame's updates";
    j.lines.clear();
    player.Step();
    EXPECT_TRUE(j.With("victim.").empty());
  }
}

}  // namespace
