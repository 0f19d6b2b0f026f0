#include "platform/engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/player.h"

namespace engine {
namespace {

struct Counter {
  int value = 0;
};

std::vector<std::string>* g_order = nullptr;
struct First {
  ~First() { g_order->push_back("first"); }
};
struct Second {
  ~Second() { g_order->push_back("second"); }
};

TEST(World, ModuleIsCreatedOncePerWorld) {
  World a;
  World b;
  a.module<Counter>().value = 3;
  EXPECT_EQ(a.module<Counter>().value, 3);
  EXPECT_EQ(b.findModule<Counter>(), nullptr);
  EXPECT_EQ(b.module<Counter>().value, 0);
}

TEST(World, ModulesAreDestroyedNewestFirst) {
  std::vector<std::string> order;
  g_order = &order;
  {
    World w;
    w.module<First>();
    w.module<Second>();
  }
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
  g_order = nullptr;
}

TEST(World, CurrentIsThePlayersWorld) {
  EXPECT_EQ(World::CurrentOrNull(), nullptr);
  {
    Player outer;
    outer.world().module<Counter>().value = 1;
    {
      Player inner;
      EXPECT_EQ(&World::Current(), &inner.world());
      EXPECT_EQ(World::Current().findModule<Counter>(), nullptr);
    }
    EXPECT_EQ(World::Current().module<Counter>().value, 1);
  }
  EXPECT_THROW(World::Current(), std::logic_error);
}

}  // namespace
}  // namespace engine
