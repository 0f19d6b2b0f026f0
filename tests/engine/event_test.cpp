// Multicast events: order, identity, changes during a raise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/event.h"

using engine::Delegate;
using engine::Event;

namespace {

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
  e.Remove(&x, &Listener::OnA);
  e.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"x.A", "y.A"}));
}

TEST(Event, ChangesDuringRaiseTakeEffectNextRaise) {
  std::vector<std::string> log;
  Event<> e;
  Listener y{&log, "y", &e};
  Listener x{&log, "x", &e, &y};
  e.Add(&x, &Listener::RemoveOther);
  e.Add(&y, &Listener::OnA);
  e.Add(&x, &Listener::AddSelfAgain);
  e.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"x.remove", "y.A", "x.add"}));
  log.clear();
  e.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"x.remove", "x.add", "x.A"}));
}

TEST(Event, EmptyEventIsSkippedAndKeyedCallbacksCanBeRemoved) {
  Event<bool> e;
  e.Raise(true);  // nothing to run
  int calls = 0;
  int key = 0;
  e.Add(Delegate<bool>(&key, [&](bool) { ++calls; }));
  e.Raise(false);
  e.Remove(Delegate<bool>(&key, nullptr));
  e.Raise(false);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(e.empty());
}
