// The same scene and input stepped twice give the same log, byte for byte.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/engine/core/coroutine.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/time.h"

using engine::GameObject;
using engine::Player;

namespace {

// Puts coroutine timing, a rotation built up from deltaTime, mouse input and the engine's wall
// clock into the log, so a difference in one of them shows up as different text.
class Chatty : public engine::MonoBehaviour {
 public:
  struct Ticker : engine::IEnumerator {
    int n = 0;
    bool MoveNext() override {
      engine::Debug::Log("tick " + std::to_string(n++) + " at " +
                         std::to_string(engine::Time::time()));
      // Ticks 0 to 4 are logged: after the fifth, n is 5 and the routine ends.
      return n < 5;
    }
    engine::Wait Current() const override { return engine::WaitForSeconds(0.25f); }
  };
  void Start() override { StartCoroutine(std::make_unique<Ticker>()); }
  void Update() override {
    transform()->Rotate(0, 37.5f * engine::Time::deltaTime(), 0);
    if (engine::Input::GetMouseButtonUp(0)) {
      std::ostringstream s;
      // Nine significant digits tell any two floats apart; the stream's default of six could hide
      // a small drift.
      s.precision(9);
      s << "up at " << engine::Input::mousePosition().x << "," << engine::Input::mousePosition().y
        << " yaw " << transform()->eulerAngles().y << " clock " << engine::WallClock::NowTicks();
      engine::Debug::Log(s.str());
    }
  }
};

std::string RunOnce() {
  Player player;
  GameObject::Create("a")->AddComponent<Chatty>();
  for (int f = 0; f < 120; ++f) {
    // Pressed on frames 3, 20, 37 and so on, and released one frame later, which gives seven
    // clicks in 120 frames.
    if (f % 17 == 3) player.QueueMouseDown({100.5f, 200});
    if (f % 17 == 4) player.QueueMouseUp({101, 202});
    player.Step();
  }
  std::string out;
  for (const auto& e : player.log()) out += std::to_string(e.frame) + " " + e.text + "\n";
  return out;
}

}  // namespace

TEST(Determinism, SameSceneAndInputGiveSameLog) {
  const std::string first = RunOnce();
  const std::string second = RunOnce();
  // Two empty logs would also be equal, so the run must be shown to log something.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}
