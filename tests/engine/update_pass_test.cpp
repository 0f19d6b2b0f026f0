// The Update pass keeps each behaviour's "gets Update" flag beside its list;
// whatever changes a flag (enable, disable, activate, deactivate, Start) must
// reach the pass in the same frame, whether made between frames or by an
// earlier behaviour's Update.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/transform.h"

namespace engine {
namespace {

struct Log {
  std::vector<std::string> lines;
};

class Named : public MonoBehaviour {
 public:
  Log* log = nullptr;
  std::string label;
  std::function<void()> onUpdate;
  void Update() override {
    log->lines.push_back(label);
    if (onUpdate) onUpdate();
  }
};

Named* Make(Log& log, const std::string& label, GameObject* parent = nullptr) {
  GameObject* go = GameObject::Create(label);
  if (parent) go->transform()->SetParent(parent->transform());
  auto* b = go->AddComponent<Named>();
  b->log = &log;
  b->label = label;
  return b;
}

std::vector<std::string> Frame(Player& player, Log& log) {
  log.lines.clear();
  player.Step();
  return log.lines;
}

using Lines = std::vector<std::string>;

TEST(UpdatePass, FlagChangesBetweenFramesAndDuringThePassCountAtOnce) {
  Player player;
  Log log;
  GameObject* group = GameObject::Create("group");
  Named* a = Make(log, "a");
  Named* b = Make(log, "b");
  Named* c = Make(log, "c", group);
  EXPECT_EQ(Frame(player, log), (Lines{"a", "b", "c"}));

  b->set_enabled(false);
  group->SetActive(false);
  EXPECT_EQ(Frame(player, log), (Lines{"a"}));
  EXPECT_EQ(Frame(player, log), (Lines{"a"}));  // steady: the kept flags

  // The first Update turns the others back on: they run in this frame.
  a->onUpdate = [&] {
    b->set_enabled(true);
    group->SetActive(true);
    a->onUpdate = nullptr;
  };
  EXPECT_EQ(Frame(player, log), (Lines{"a", "b", "c"}));

  // And off again from within the pass, itself included for the next frame.
  a->onUpdate = [&] {
    c->set_enabled(false);
    a->set_enabled(false);
  };
  EXPECT_EQ(Frame(player, log), (Lines{"a", "b"}));
  EXPECT_EQ(Frame(player, log), (Lines{"b"}));

  // A behaviour added during the pass starts and updates from the next frame.
  b->onUpdate = [&] {
    Make(log, "d");
    b->onUpdate = nullptr;
  };
  EXPECT_EQ(Frame(player, log), (Lines{"b"}));
  EXPECT_EQ(Frame(player, log), (Lines{"b", "d"}));
}

TEST(UpdatePass, ABehaviourDestroyedDuringThePassGetsNoUpdate) {
  Player player;
  Log log;
  Named* a = Make(log, "a");
  Named* b = Make(log, "b");
  Make(log, "c");
  Frame(player, log);
  a->onUpdate = [&] { Object::DestroyImmediate(b->gameObject()); };
  EXPECT_EQ(Frame(player, log), (Lines{"a", "c"}));
  a->onUpdate = nullptr;
  EXPECT_EQ(Frame(player, log), (Lines{"a", "c"}));
}

}  // namespace
}  // namespace engine
