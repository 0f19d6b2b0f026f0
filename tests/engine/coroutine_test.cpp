// Coroutine timing against the frame loop.

#include <gtest/gtest.h>

#include "platform/engine/core/coroutine.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/time.h"

using engine::GameObject;
using engine::Player;
using engine::Wait;

namespace {

// Yields the given waits in turn and records the frame and time of each resume.
class ScriptRoutine : public engine::IEnumerator {
 public:
  // Both pointers are borrowed, so the vector and the flag must outlive the routine. A null flag
  // means the test does not care about disposal.
  ScriptRoutine(std::vector<Wait> waits, std::vector<std::pair<int, double>>* resumes,
                bool* disposed = nullptr)
      : waits_(std::move(waits)), resumes_(resumes), disposed_(disposed) {}
  // Records before it looks for the next wait, so n waits give n + 1 entries: the first from
  // StartCoroutine itself, the last from the call that returns false.
  bool MoveNext() override {
    resumes_->push_back({Player::Current().frame(), Player::Current().time()});
    if (step_ >= waits_.size()) return false;
    current_ = waits_[step_++];
    return true;
  }
  // Gives the wait chosen by the latest MoveNext, so it has a meaning once that has returned true.
  Wait Current() const override { return current_; }
  void Dispose() override {
    if (disposed_) *disposed_ = true;
  }

 private:
  std::vector<Wait> waits_;
  size_t step_ = 0;
  Wait current_;
  std::vector<std::pair<int, double>>* resumes_;
  bool* disposed_;
};

// The coroutine owner for these tests. Its callbacks stay quiet until a test points order at a
// list.
class Host : public engine::MonoBehaviour {
 public:
  std::vector<std::string>* order = nullptr;
  void Update() override {
    if (order) order->push_back("Update");
  }
  void OnGUI() override {
    if (order) order->push_back("OnGUI");
  }
  void RegisterNamed(std::vector<std::pair<int, double>>* resumes) {
    // A factory is registered, not a routine, so each start by name gets a new one with its step
    // count at 0.
    RegisterCoroutine("Blink", [resumes] {
      return std::make_unique<ScriptRoutine>(std::vector<Wait>{Wait::NextFrame()}, resumes);
    });
  }
};

Host* MakeHost() {
  return GameObject::Create("host")->AddComponent<Host>();
}

}  // namespace

TEST(Coroutine, FirstStepRunsAtOnceAndOneFrameWaitResumesNextFrame) {
  Player player;
  Host* h = MakeHost();
  player.Step();  // frame 0
  std::vector<std::pair<int, double>> resumes;
  h->StartCoroutine(
      std::make_unique<ScriptRoutine>(std::vector<Wait>{Wait::NextFrame()}, &resumes));
  ASSERT_EQ(resumes.size(), 1u);
  EXPECT_EQ(resumes[0].first, 0);
  player.Step();
  ASSERT_EQ(resumes.size(), 2u);
  EXPECT_EQ(resumes[1].first, 1);
  // Returning false from MoveNext ends the routine, and the player no longer counts it.
  EXPECT_EQ(player.runningCoroutines(), 0u);
}

TEST(Coroutine, OneSecondWaitAtSixtyFpsResumesOnFirstFrameAtOrPastIt) {
  Player player;
  Host* h = MakeHost();
  std::vector<std::pair<int, double>> resumes;
  player.Step();  // frame 0, time 0
  h->StartCoroutine(
      std::make_unique<ScriptRoutine>(std::vector<Wait>{engine::WaitForSeconds(1.0f)}, &resumes));
  // Frame 59 is at 59 / 60, about 0.983 s, just short of the wait's end at 1.0 s, so the first
  // step's record is still alone.
  player.StepFrames(59);
  EXPECT_EQ(resumes.size(), 1u);
  player.Step();  // frame 60, time 1.0
  ASSERT_EQ(resumes.size(), 2u);
  EXPECT_EQ(resumes[1].first, 60);
  EXPECT_DOUBLE_EQ(resumes[1].second, 1.0);
}

TEST(Coroutine, EndOfFrameWaitResumesAfterGuiPasses) {
  Player player;
  Host* h = MakeHost();
  std::vector<std::string> order;
  player.Step();
  // Set after frame 0 so that the list holds the callbacks of frame 1 alone.
  h->order = &order;
  std::vector<std::pair<int, double>> resumes;
  h->StartCoroutine(std::make_unique<ScriptRoutine>(
      std::vector<Wait>{Wait::EndOfFrame(), Wait::EndOfFrame()}, &resumes));
  // Started outside the frame (after frame 0): the next end of frame is frame 0's
  // own, already past, so the first resume comes at the end of frame 1.
  player.Step();
  // One frame runs Update once and OnGUI twice.
  EXPECT_EQ(order, (std::vector<std::string>{"Update", "OnGUI", "OnGUI"}));
  ASSERT_EQ(resumes.size(), 2u);
  EXPECT_EQ(resumes[1].first, 1);
  player.Step();
  ASSERT_EQ(resumes.size(), 3u);
  EXPECT_EQ(resumes[2].first, 2);  // a wait yielded at the end of a frame waits for the next
}

TEST(Coroutine, StartedInUpdateWithEndOfFrameResumesSameFrame) {
  Player player;
  Host* h = MakeHost();
  std::vector<std::pair<int, double>> resumes;
  struct Starter : engine::MonoBehaviour {
    Host* host = nullptr;
    std::vector<std::pair<int, double>>* resumes = nullptr;
    void Update() override {
      // Starts the routine once, inside frame 1, the second of the two frames stepped.
      if (engine::Time::frameCount() == 1)
        host->StartCoroutine(
            std::make_unique<ScriptRoutine>(std::vector<Wait>{Wait::EndOfFrame()}, resumes));
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<Starter>();
  s->host = h;
  s->resumes = &resumes;
  player.StepFrames(2);
  // One entry comes from the start within Update and one from the end of that same frame, so both
  // carry frame 1.
  ASSERT_EQ(resumes.size(), 2u);
  EXPECT_EQ(resumes[0].first, 1);
  EXPECT_EQ(resumes[1].first, 1);
}

TEST(Coroutine, StartByNameAndUnknownNameWarns) {
  Player player;
  Host* h = MakeHost();
  std::vector<std::pair<int, double>> resumes;
  h->RegisterNamed(&resumes);
  // The returned handle converts to true when a routine was started. The first step has already
  // run by then, so one entry exists without stepping the player.
  EXPECT_TRUE(static_cast<bool>(h->StartCoroutine("Blink")));
  EXPECT_EQ(resumes.size(), 1u);
  // An unknown name is no hard error: the handle is empty and a warning is logged.
  EXPECT_FALSE(static_cast<bool>(h->StartCoroutine("Missing")));
  ASSERT_FALSE(player.log().empty());
  EXPECT_EQ(player.log().back().level, engine::LogLevel::Warning);
}

TEST(Coroutine, StopAllEndsAndDisposes) {
  Player player;
  Host* h = MakeHost();
  std::vector<std::pair<int, double>> resumes;
  bool disposed = false;
  h->StartCoroutine(
      std::make_unique<ScriptRoutine>(std::vector<Wait>{Wait::NextFrame()}, &resumes, &disposed));
  h->StopAllCoroutines();
  player.StepFrames(3);
  // The routine was waiting for the next frame when it was stopped, so the single entry is from
  // its start. Dispose still runs although MoveNext never returned false.
  EXPECT_EQ(resumes.size(), 1u);
  EXPECT_TRUE(disposed);
}

// Each action falls between the start and the end of a 0.1 s wait, and 0.5 s is then stepped. One
// entry means the wait was cut short; two mean it ran out as usual.
TEST(Coroutine, StopsWithDestroyAndDeactivationButNotDisable) {
  Player player;
  struct Case {
    const char* what;
    std::function<void(Host*)> act;
    size_t expectedResumes;
  };
  const std::vector<Case> cases = {
      {"destroyed", [](Host* h) { engine::Object::Destroy(h->gameObject()); }, 1},
      {"deactivated", [](Host* h) { h->gameObject()->SetActive(false); }, 1},
      {"disabled", [](Host* h) { h->set_enabled(false); }, 2},
  };
  for (const Case& c : cases) {
    // Every case needs its own host, because the action leaves it destroyed, inactive or disabled.
    // By the end of the stepping the routine has finished or been stopped, so it no longer uses
    // this turn's vector.
    Host* h = MakeHost();
    std::vector<std::pair<int, double>> resumes;
    h->StartCoroutine(
        std::make_unique<ScriptRoutine>(std::vector<Wait>{engine::WaitForSeconds(0.1f)}, &resumes));
    c.act(h);
    player.StepSeconds(0.5);
    EXPECT_EQ(resumes.size(), c.expectedResumes) << c.what;
  }
}

TEST(Coroutine, ResetIsNotSupported) {
  std::vector<std::pair<int, double>> resumes;
  ScriptRoutine r({}, &resumes);
  // ScriptRoutine does not override Reset, so this reaches the inherited one. The call is direct
  // and needs no Player.
  EXPECT_THROW(r.Reset(), engine::NotSupportedError);
}
