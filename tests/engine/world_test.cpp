/*
 * Tests that state belonging to one run lives in a World, reached through the Player that is
 * current. Modules are looked up by type and made on first use, and the object registry and the
 * GUI skin change with the world too. Several tests nest a second Player in an inner scope:
 * constructing it makes its world current, and leaving the scope brings the outer one back.
 */
#include "platform/engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/gui/gui.h"
#include "platform/engine/gui/gui_skin.h"

namespace engine {
namespace {

struct Counter {
  int value = 0;
};

// The destructors below report through this pointer without a null check, so it must be set before
// a First or Second is destroyed.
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
  // findModule creates nothing, so b still has no Counter here; module then makes one that starts
  // at 0.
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

TEST(World, EachRunHasItsOwnObjects) {
  Player outer;
  GameObject* kept = GameObject::Create("kept");
  // Declared outside the inner scope so that it outlives the run it points into.
  Ref<GameObject> inner;
  {
    Player run;
    inner = GameObject::Create("inner");
    // The same slot and generation in another registry: never the outer object.
    EXPECT_EQ(GameObject::Find("kept"), nullptr);
    EXPECT_FALSE(Ref<GameObject>(kept));
    EXPECT_TRUE(inner);
  }
  EXPECT_EQ(GameObject::Find("kept"), kept);
  EXPECT_TRUE(Ref<GameObject>(kept));
  EXPECT_FALSE(inner) << "a reference into a finished run tests as none";
  EXPECT_EQ(inner.handle().index, Ref<GameObject>(kept).handle().index)
      << "the check must hold even when the slot numbers coincide";
}

TEST(World, WithoutARunReferencesAreNone) {
  Ref<GameObject> ref;
  {
    Player run;
    ref = GameObject::Create();
  }
  EXPECT_FALSE(ref);
  EXPECT_THROW(ref.get(), DeadReferenceError);
  EXPECT_THROW(ObjectRegistry::Current(), std::logic_error);
}

TEST(World, GuiSkinIsPerRun) {
  Player outer;
  GUISkin* custom = GUISkin::Create("custom");
  GUI::set_skin(custom);
  {
    Player run;
    EXPECT_NE(GUI::skin(), custom);
  }
  EXPECT_EQ(GUI::skin(), custom);
}

}  // namespace
}  // namespace engine
