// The animator's parameters and their trace records.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/anim/animator.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"

namespace engine {
namespace {

// The sink keeps records of kind "animator" alone, so the closing comparison checks which setter
// calls leave a record and which stay silent: nine calls below give seven records.
TEST(Animator, ParametersAreSetByNameAndTracedWhenTheyChange) {
  Player player;
  std::vector<nlohmann::json> traced;
  player.SetTraceSink([&](const TraceRecord& r) {
    if (r.kind == "animator") traced.push_back(r.fields);
  });
  auto* a = GameObject::Create("Flyer")->AddComponent<Animator>();
  // Reading a parameter that was never set gives false or 0 and adds no record; the expected list
  // starts with the first SetBool.
  EXPECT_FALSE(a->GetBool("Flying"));  // never set
  EXPECT_EQ(a->GetInteger("Laps"), 0);

  a->SetBool("Flying", true);
  a->SetBool("Flying", true);  // no change, no record
  a->SetTrigger("Fire");
  a->SetTrigger("Fire");  // a trigger set again is traced again
  a->SetFloat("Speed", 0.5f);
  // 16777217 is 2^24 + 1. A float would round it to 16777216, so a value kept as float would fail
  // both the getter and the record.
  a->SetInteger("Laps", 16777217);  // exact beyond float precision
  a->SetBool("Flying", false);
  a->ResetTrigger("Fire");
  a->ResetTrigger("Fire");  // already reset: nothing

  EXPECT_FALSE(a->GetBool("Flying"));
  // A trigger is read back through GetBool, as a bool is.
  EXPECT_FALSE(a->GetBool("Fire"));
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
  EXPECT_EQ(a->GetInteger("Laps"), 16777217);

  const std::vector<nlohmann::json> expected = {
      {{"object", "Flyer"}, {"parameter", "Flying"}, {"type", "bool"}, {"value", true}},
      {{"object", "Flyer"}, {"parameter", "Fire"}, {"type", "trigger"}, {"value", true}},
      {{"object", "Flyer"}, {"parameter", "Fire"}, {"type", "trigger"}, {"value", true}},
      {{"object", "Flyer"}, {"parameter", "Speed"}, {"type", "float"}, {"value", 0.5f}},
      {{"object", "Flyer"}, {"parameter", "Laps"}, {"type", "int"}, {"value", 16777217}},
      {{"object", "Flyer"}, {"parameter", "Flying"}, {"type", "bool"}, {"value", false}},
      {{"object", "Flyer"}, {"parameter", "Fire"}, {"type", "trigger"}, {"value", false}},
  };
  EXPECT_EQ(traced, expected);
}

TEST(Animator, TriggerStaysSetUntilReset) {
  Player player;
  auto* a = GameObject::Create("a")->AddComponent<Animator>();
  // Nothing in this test consumes the trigger, so it outlives three frames and ResetTrigger is
  // what clears it.
  a->SetTrigger("Fire");
  player.StepFrames(3);
  EXPECT_TRUE(a->GetBool("Fire"));
  a->ResetTrigger("Fire");
  EXPECT_FALSE(a->GetBool("Fire"));
}

}  // namespace
}  // namespace engine
