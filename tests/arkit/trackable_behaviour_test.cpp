// Trackables: names, handler registration and status changes.

#include <gtest/gtest.h>

#include "arkit/kit_support.h"

using arkit::TrackableBehaviour;
using arkit::TrackableStatus;
using arkittest::HandlerProbe;
using arkittest::Journal;
using arkittest::TracedPlayer;

namespace {

// Each handler sits on its own GameObject, so a test can destroy one without touching the others.
// The journal is kept by pointer and must outlive every call the handler receives.
HandlerProbe* MakeHandler(Journal& j, const std::string& label) {
  auto* h = engine::GameObject::Create(label)->AddComponent<HandlerProbe>();
  h->journal = &j;
  h->label = label;
  return h;
}

// A handler that is not an engine object.
struct PlainHandler : arkit::ITrackableEventHandler {
  // Counts calls of both kinds, the report made at registration and later changes, without telling
  // them apart.
  int calls = 0;
  void OnTrackableStatusChanged(TrackableStatus, TrackableStatus) override { ++calls; }
};

}  // namespace

TEST(TrackableBehaviour, NameIsTheFieldOrElseTheObjectName) {
  TracedPlayer run;
  TrackableBehaviour* t = arkittest::MakeTarget("chips");
  EXPECT_EQ(t->TrackableName(), "chips");
  t->trackableName = "stones";
  EXPECT_EQ(t->TrackableName(), "stones");
}

TEST(TrackableBehaviour, RegistrationReportsPreviousNotFoundAndTheCurrentStatus) {
  TracedPlayer run;
  Journal j;
  TrackableBehaviour* t = arkittest::MakeTarget("chips");
  // Applied while no handler is registered, so the one journal line can only come from the
  // registration call below.
  t->ApplyStatus(TrackableStatus::Tracked);
  t->RegisterTrackableEventHandler(MakeHandler(j, "a"));
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a NotFound->Tracked"}));
}

TEST(TrackableBehaviour, EveryChangeReachesHandlersInRegistrationOrder) {
  TracedPlayer run;
  Journal j;
  TrackableBehaviour* t = arkittest::MakeTarget("chips");
  t->RegisterTrackableEventHandler(MakeHandler(j, "a"));
  t->RegisterTrackableEventHandler(MakeHandler(j, "b"));
  // Each registration has already written its own "NotFound->NotFound" line; clearing leaves only
  // the lines caused by changes.
  j.lines.clear();
  t->ApplyStatus(TrackableStatus::Detected);
  t->ApplyStatus(TrackableStatus::Detected);  // no change, no call
  t->ApplyStatus(TrackableStatus::ExtendedTracked);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a NotFound->Detected", "b NotFound->Detected",
                                               "a Detected->ExtendedTracked",
                                               "b Detected->ExtendedTracked"}));
  // Three ApplyStatus calls leave two records, since the repeated Detected is not traced either.
  EXPECT_EQ(run.Of("trackable").size(), 2u);
}

TEST(TrackableBehaviour, DuplicateRegistrationIsIgnoredAndUnregisterStopsCalls) {
  TracedPlayer run;
  Journal j;
  TrackableBehaviour* t = arkittest::MakeTarget("chips");
  HandlerProbe* a = MakeHandler(j, "a");
  t->RegisterTrackableEventHandler(a);
  t->RegisterTrackableEventHandler(a);
  EXPECT_EQ(t->handlerCount(), 1u);
  t->UnregisterTrackableEventHandler(a);
  t->UnregisterTrackableEventHandler(a);
  t->ApplyStatus(TrackableStatus::Tracked);
  // The one line dates from the first registration. The second registration adds neither an entry
  // nor a call, and the second unregister finds nothing to remove.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a NotFound->NotFound"}));
}

TEST(TrackableBehaviour, DestroyedComponentHandlerIsSkipped) {
  TracedPlayer run;
  Journal j;
  TrackableBehaviour* t = arkittest::MakeTarget("chips");
  HandlerProbe* a = MakeHandler(j, "a");
  t->RegisterTrackableEventHandler(a);
  // DestroyImmediate acts at once, so the handler is already gone when the status changes, though
  // nobody unregistered it.
  engine::Object::DestroyImmediate(a->gameObject());
  t->ApplyStatus(TrackableStatus::Tracked);
  EXPECT_EQ(j.lines.size(), 1u);
  // The dead entry is dropped from the list as well as skipped.
  EXPECT_EQ(t->handlerCount(), 0u);
}

TEST(TrackableBehaviour, HandlerDestroyedByAnEarlierHandlerOfTheSameChangeIsSkipped) {
  TracedPlayer run;
  Journal j;
  TrackableBehaviour* t = arkittest::MakeTarget("chips");
  HandlerProbe* b = nullptr;
  // Registration calls this too, with NotFound, at a time when b is still null. The status test
  // and the null test keep it from acting until the Tracked change.
  struct Killer : arkit::ITrackableEventHandler {
    HandlerProbe** victim = nullptr;
    void OnTrackableStatusChanged(TrackableStatus, TrackableStatus n) override {
      if (n == TrackableStatus::Tracked && *victim)
        engine::Object::DestroyImmediate((*victim)->gameObject());
    }
  } killer;
  // Points at the variable b rather than at a handler, so killer can be registered first, and
  // therefore be called first, before b exists.
  killer.victim = &b;
  t->RegisterTrackableEventHandler(&killer);
  b = MakeHandler(j, "b");
  t->RegisterTrackableEventHandler(b);
  t->ApplyStatus(TrackableStatus::Tracked);
  // Only b's registration line is there: b was alive when the Tracked change began but destroyed
  // before its turn came.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"b NotFound->NotFound"}));
  // killer is a local that is destroyed before the player, so its pointer is taken off the list
  // while it is still valid.
  t->UnregisterTrackableEventHandler(&killer);
}

TEST(TrackableBehaviour, PlainHandlersAreCalledUntilUnregistered) {
  TracedPlayer run;
  TrackableBehaviour* t = arkittest::MakeTarget("chips");
  PlainHandler h;
  t->RegisterTrackableEventHandler(&h);
  t->ApplyStatus(TrackableStatus::Detected);
  t->UnregisterTrackableEventHandler(&h);
  t->ApplyStatus(TrackableStatus::NotFound);
  // One call for registering and one for Detected; the change to NotFound comes after
  // unregistering and is not counted.
  EXPECT_EQ(h.calls, 2);
}
