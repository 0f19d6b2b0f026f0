// The scenario's tracking source and the status names it reads.

#include <gtest/gtest.h>

#include "arkit/kit_support.h"
#include "platform/arkit/scripted_tracking.h"

using arkit::ScriptedTracking;
using arkit::TrackableStatus;
using arkittest::TracedPlayer;

// A target is known by its trackableName: once that is set, the object name "stones" no longer
// matches. The second target sets none and is found under its object's name, even though it is
// inactive.
TEST(ScriptedTracking, HasTargetCoversActiveAndInactiveTargetsByTrackableName) {
  TracedPlayer run;
  arkittest::MakeTarget("stones")->trackableName = "stones-and-chips";
  arkittest::MakeTarget("chips")->gameObject()->SetActive(false);
  ScriptedTracking& tracking = ScriptedTracking::Instance();
  EXPECT_TRUE(tracking.HasTarget("stones-and-chips"));
  EXPECT_TRUE(tracking.HasTarget("chips"));
  EXPECT_FALSE(tracking.HasTarget("stones"));
  EXPECT_FALSE(tracking.HasTarget("tarmac"));
}

// Both calls stay in the queue, so pendingCount is 2 and not 1. The step empties it but makes a
// single change, from NotFound straight to Detected, so there is one "trackable" record and
// Tracked is never seen.
TEST(ScriptedTracking, StatusesWaitForTheNextUpdateAndTheLastOneWins) {
  TracedPlayer run;
  arkittest::MakeKit();
  arkit::ImageTargetBehaviour* t = arkittest::MakeTarget("stones");
  ScriptedTracking& tracking = ScriptedTracking::Instance();
  tracking.SetStatus("stones", TrackableStatus::Tracked);
  tracking.SetStatus("stones", TrackableStatus::Detected);
  EXPECT_EQ(t->CurrentStatus(), TrackableStatus::NotFound);
  EXPECT_EQ(tracking.pendingCount(), 2u);
  run.Step();
  EXPECT_EQ(t->CurrentStatus(), TrackableStatus::Detected);
  EXPECT_EQ(tracking.pendingCount(), 0u);
  EXPECT_EQ(run.Of("trackable").size(), 1u);
}

// The first step takes the status from the queue while no target has that name. It has to be
// remembered, so that the target created afterwards gets it in the next step.
TEST(ScriptedTracking, AStatusHoldsForTargetsCreatedLater) {
  TracedPlayer run;
  arkittest::MakeKit();
  ScriptedTracking::Instance().SetStatus("late", TrackableStatus::Tracked);
  run.Step();
  arkit::ImageTargetBehaviour* t = arkittest::MakeTarget("late");
  run.Step();
  EXPECT_EQ(t->CurrentStatus(), TrackableStatus::Tracked);
}

TEST(ScriptedTracking, DisabledOrInactiveTargetsAreNotUpdated) {
  TracedPlayer run;
  arkittest::MakeKit();
  arkit::ImageTargetBehaviour* off = arkittest::MakeTarget("off");
  arkit::ImageTargetBehaviour* away = arkittest::MakeTarget("away");
  off->set_enabled(false);
  away->gameObject()->SetActive(false);
  ScriptedTracking::Instance().SetStatus("off", TrackableStatus::Tracked);
  ScriptedTracking::Instance().SetStatus("away", TrackableStatus::Tracked);
  run.Step();
  EXPECT_EQ(off->CurrentStatus(), TrackableStatus::NotFound);
  EXPECT_EQ(away->CurrentStatus(), TrackableStatus::NotFound);
  // The status was sent while the target was disabled and is not sent again. It is held, not lost,
  // and reaches the target in the first step after it is enabled.
  off->set_enabled(true);
  run.Step();
  EXPECT_EQ(off->CurrentStatus(), TrackableStatus::Tracked);
}

// Names are read without regard to case, with "_" or "-" allowed between words, and numbers in
// text form work too: "3" gives Tracked. Anything else, including the empty string, gives no
// status.
TEST(TrackableStatus, FoundStatusesAndNames) {
  struct Case {
    const char* text;
    std::optional<TrackableStatus> status;
    bool found;
  };
  const Case cases[] = {
      {"NotFound", TrackableStatus::NotFound, false},
      {"undefined", TrackableStatus::Undefined, false},
      {"DETECTED", TrackableStatus::Detected, true},
      {"Tracked", TrackableStatus::Tracked, true},
      {"extended_tracked", TrackableStatus::ExtendedTracked, true},
      {"extended-tracked", TrackableStatus::ExtendedTracked, true},
      {"3", TrackableStatus::Tracked, true},
      {"0", TrackableStatus::NotFound, false},
      {"5", std::nullopt, false},
      {"-1", std::nullopt, false},
      {"lost", std::nullopt, false},
      {"", std::nullopt, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(arkit::ParseTrackableStatus(c.text), c.status) << c.text;
    // Rows that expect no status skip this check, so their found value is never read.
    if (c.status) {
      EXPECT_EQ(arkit::IsFound(*c.status), c.found) << c.text;
    }
  }
  EXPECT_STREQ(arkit::TrackableStatusName(TrackableStatus::ExtendedTracked), "ExtendedTracked");
  // A value cast from -1 counts as not found, whereas the text "-1" above gives no status at all.
  EXPECT_FALSE(arkit::IsFound(static_cast<TrackableStatus>(-1)));
}
