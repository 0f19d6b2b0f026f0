// Extended tracking on image targets.

#include <gtest/gtest.h>

#include "arkit/kit_support.h"

using arkittest::TracedPlayer;

TEST(ImageTarget, StartAndStopExtendedTracking) {
  TracedPlayer run;
  arkit::ImageTargetBehaviour* t = arkittest::MakeTarget("stones");
  ASSERT_NE(t->ImageTarget(), nullptr);
  EXPECT_TRUE(t->ImageTarget()->StartExtendedTracking());
  EXPECT_TRUE(t->ImageTarget()->extendedTracking());
  EXPECT_TRUE(t->ImageTarget()->StopExtendedTracking());
  EXPECT_FALSE(t->ImageTarget()->extendedTracking());
  auto records = run.Of("camera");
  // Two records for the start and the stop: reading extendedTracking() in between writes none.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].fields, (nlohmann::json{{"op", "ImageTarget.StartExtendedTracking"},
                                               {"target", "stones"},
                                               {"result", true}}));
}

// The refusal is set on the target before it is asked. Its Start returns false, leaves tracking
// off and is still traced with that result, while Stop succeeds although tracking never began.
TEST(ImageTarget, ARefusingTargetDoesNotStartExtendedTracking) {
  TracedPlayer run;
  arkit::ImageTargetBehaviour* t = arkittest::MakeTarget("chips", /*refuseExtended=*/true);
  EXPECT_FALSE(t->ImageTarget()->StartExtendedTracking());
  EXPECT_FALSE(t->ImageTarget()->extendedTracking());
  EXPECT_TRUE(t->ImageTarget()->StopExtendedTracking());
  EXPECT_EQ(run.Of("camera")[0].fields["result"], false);
}
