// The run's budget of decoding threads, shared by its players.

#include "platform/videoplayer/decode_threads.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/engine/core/player.h"
#include "platform/engine/core/world.h"
#include "platform/videoplayer/video_player_helper.h"

namespace videoplayer {
namespace {

struct BudgetCase {
  const char* what;
  int perPlayer;
  int budget;
  std::vector<int> counts;  // what each of the players in turn gives its decoder
};

TEST(DecodeThreads, PlayersGetWhatTheyAskWhileTheBudgetLastsThenOneThread) {
  const BudgetCase cases[] = {
      {"single-threaded", 1, 8, {1, 1, 1}},
      {"fixed counts", 3, 8, {3, 3, 2, 1, 1}},
      {"the last share is too small to split", 3, 7, {3, 3, 1, 1}},
      {"a budget of one", 4, 1, {1, 1}},
  };
  for (const BudgetCase& c : cases) {
    SCOPED_TRACE(c.what);
    DecodeThreads threads;
    threads.perPlayer = c.perPlayer;
    threads.budget = c.budget;
    std::vector<DecodeThreads::Lease> leases;
    std::vector<int> counts;
    for (size_t i = 0; i < c.counts.size(); ++i) {
      leases.push_back(threads.Acquire());
      counts.push_back(leases.back().threads());
    }
    EXPECT_EQ(counts, c.counts);
    leases.clear();
    EXPECT_EQ(threads.inUse(), 0);  // every lease gave its threads back
  }
}

TEST(DecodeThreads, FfmpegChoosesForTheFirstPlayerAndTheRestShareWhatIsLeft) {
  DecodeThreads threads;  // defaults: FFmpeg's choice, the machine's processors
  DecodeThreads::Lease first = threads.Acquire();
  EXPECT_EQ(first.threads(), std::thread::hardware_concurrency() > 1 ? 0 : 1);
  DecodeThreads::Lease second = threads.Acquire();
  EXPECT_EQ(second.threads(), 1);  // the budget is spent
  first.Reset();
  first.Reset();  // a second reset gives back nothing more
  EXPECT_EQ(threads.inUse(), 1);
  DecodeThreads::Lease third = threads.Acquire();
  EXPECT_GT(threads.inUse(), 1);
  (void)third;
}

TEST(DecodeThreads, ALeaseOutlivingItsRunGivesBackToNothing) {
  DecodeThreads::Lease kept;
  {
    DecodeThreads threads;
    threads.perPlayer = 2;
    threads.budget = 4;
    kept = threads.Acquire();
    EXPECT_EQ(kept.threads(), 2);
  }
  kept.Reset();  // no use of the freed budget (the sanitizer build checks)
  EXPECT_EQ(kept.threads(), 1);
}

// Through the plug-in: a player's load takes threads from the run's budget
// and its release gives them back.
TEST(DecodeThreads, PlayersOfARunHoldThreadsFromLoadToRelease) {
  engine::PlayerOptions options;
  options.projectPath = ARVIEWER_SOURCE_DIR "/tests/fixtures";
  engine::Player player(options);
  DecodeThreads& threads = engine::World::Current().module<DecodeThreads>();
  threads.perPlayer = 2;
  threads.budget = 3;
  std::vector<std::unique_ptr<VideoPlayerHelper>> helpers;
  for (int i = 0; i < 2; ++i) {
    helpers.push_back(std::make_unique<VideoPlayerHelper>());
    helpers.back()->SetFilename("landscape_640x360.mp4");
    ASSERT_TRUE(helpers.back()->Init());
    ASSERT_TRUE(helpers.back()->Load("landscape_640x360.mp4", MediaKind::OnTexture, false, 0.0f));
  }
  EXPECT_EQ(threads.inUse(), 3);  // two for the first, one for the second
  helpers[0]->Deinit();
  EXPECT_EQ(threads.inUse(), 1);
  helpers.clear();
  EXPECT_EQ(threads.inUse(), 0);
}

}  // namespace
}  // namespace videoplayer
