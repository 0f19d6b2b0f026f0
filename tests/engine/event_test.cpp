// Multicast events: order, identity, changes during a raise, owners.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/event.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"

using engine::Delegate;
using engine::Event;
using engine::GameObject;
using engine::Object;

namespace {

// All pointers are borrowed. Tests fill the fields by position, so their order matters; event and
// other are needed just by the two methods that change the event.
struct Listener {
  std::vector<std::string>* log = nullptr;
  std::string name;
  Event<>* event = nullptr;
  Listener* other = nullptr;
  void OnA() { log->push_back(name + ".A"); }
  void OnB() { log->push_back(name + ".B"); }
  void OnValue(int v) { log->push_back(name + "=" + std::to_string(v)); }
  void RemoveOther() {
    log->push_back(name + ".remove");
    event->Remove(other, &Listener::OnA);
  }
  void AddSelfAgain() {
    log->push_back(name + ".add");
    event->Add(this, &Listener::OnA);
  }
};

}  // namespace

TEST(Event, CallbacksRunInOrderAdded) {
  std::vector<std::string> log;
  Listener x{&log, "x"}, y{&log, "y"};
  Event<int> e;
  // Added in the opposite order to their declaration, so the result shows the order of adding.
  e.Add(&y, &Listener::OnValue);
  e.Add(&x, &Listener::OnValue);
  e.Raise(3);
  EXPECT_EQ(log, (std::vector<std::string>{"y=3", "x=3"}));
}

TEST(Event, RemoveMatchesTargetAndMethodAndIgnoresAbsent) {
  std::vector<std::string> log;
  Listener x{&log, "x"}, y{&log, "y"};
  Event<> e;
  e.Add(&x, &Listener::OnA);
  e.Add(&x, &Listener::OnB);
  // The method matches but the target does not, so x's callback must stay.
  e.Remove(&y, &Listener::OnA);  // not there: nothing changes
  e.Remove(&x, &Listener::OnB);
  e.Remove(&x, &Listener::OnB);
  e.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"x.A"}));
}

TEST(Event, RemoveTakesLastOccurrence) {
  std::vector<std::string> log;
  Listener x{&log, "x"}, y{&log, "y"};
  Event<> e;
  e.Add(&x, &Listener::OnA);
  e.Add(&y, &Listener::OnA);
  e.Add(&x, &Listener::OnA);
  // The list is x, y, x. Taking the last x leaves x, y; taking the first would leave y, x and fail
  // the check below.
  e.Remove(&x, &Listener::OnA);
  e.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"x.A", "y.A"}));
}

TEST(Event, ChangesDuringRaiseTakeEffectNextRaise) {
  std::vector<std::string> log;
  Event<> e;
  // The event comes before both listeners and y before x, because their initialisers take these
  // addresses.
  Listener y{&log, "y", &e};
  Listener x{&log, "x", &e, &y};
  e.Add(&x, &Listener::RemoveOther);
  e.Add(&y, &Listener::OnA);
  e.Add(&x, &Listener::AddSelfAgain);
  e.Raise();
  // A raise works through the list as it stood at the start: y still runs after its removal, and
  // the new x.A waits.
  EXPECT_EQ(log, (std::vector<std::string>{"x.remove", "y.A", "x.add"}));
  log.clear();
  e.Raise();
  // This raise removes a y that is already gone, which does nothing, and adds another x.A that
  // again does not run yet.
  EXPECT_EQ(log, (std::vector<std::string>{"x.remove", "x.add", "x.A"}));
}

TEST(Event, EmptyEventIsSkippedAndKeyedCallbacksCanBeRemoved) {
  Event<bool> e;
  e.Raise(true);  // nothing to run
  int calls = 0;
  // Its address serves as the callback's identity; the value is not used.
  int key = 0;
  e.Add(Delegate<bool>(&key, [&](bool) { ++calls; }));
  e.Raise(false);
  // Matching goes by the key alone, so an empty function is enough to remove the lambda added
  // above.
  e.Remove(Delegate<bool>(&key, nullptr));
  e.Raise(false);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(e.empty());
}

TEST(Event, CallbackOfADestroyedOwnerIsSkippedAndDropped) {
  engine::Player player;
  std::vector<std::string> log;
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  GameObject* third = GameObject::Create("third");
  Event<> e;
  int keyFirst = 0, keySecond = 0, keyThird = 0, keyFree = 0;
  // The first callback destroys the second's owner in the middle of the raise.
  const engine::Ref<GameObject> secondRef = second;
  e.Add(Delegate<>(&keyFirst,
                   [&] {
                     log.push_back("first");
                     // The Ref turns false once its object is destroyed, so the second raise does
                     // not destroy it again.
                     if (secondRef) Object::DestroyImmediate(secondRef.raw());
                   }),
        first);
  e.Add(Delegate<>(&keySecond, [&] { log.push_back("second"); }), second);
  e.Add(Delegate<>(&keyThird, [&] { log.push_back("third"); }), third);
  // Added without an owner, so no object's destruction can drop it.
  e.Add(Delegate<>(&keyFree, [&] { log.push_back("free"); }));
  Object::DestroyImmediate(third);
  e.Raise();
  // The third's owner died before the raise and the second's during it. Both are skipped, so an
  // owner is checked right before its callback and not just at the start.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "free"}));
  log.clear();
  e.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "free"}));
  EXPECT_EQ(e.size(), 2u) << "the entries of destroyed owners are gone";
}
