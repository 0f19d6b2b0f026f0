// The wall-clock watchdog: the flag the frame loop reads, and the last resort
// for a frame that never returns.

#include "main/runner/watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using runner::Watchdog;

TEST(Watchdog, RaisesTheFlagAtTheDeadlineAndCallsOnHangWhenNobodyStopsIt) {
  std::atomic<int> hangs{0};
  // The first number is the deadline and the second the grace after it, both in seconds: the flag
  // should rise after about 0.02 s and the callback run about 0.02 s later.
  Watchdog w(0.02, 0.02, [&] { ++hangs; });
  const auto start = std::chrono::steady_clock::now();
  // The 10 s limit only keeps a broken watchdog from blocking the test; it is no measure of
  // timing.
  while (!w.expired() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(w.expired());
  while (hangs.load() == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(hangs.load(), 1);
}

TEST(Watchdog, StoppedInTimeItNeitherExpiresNorCallsOnHang) {
  std::atomic<int> hangs{0};
  {
    Watchdog w(60.0, 1.0, [&] { ++hangs; });
    EXPECT_FALSE(w.expired());
    w.Stop();
    w.Stop();  // twice is fine
  }
  // Read after the watchdog is destroyed, so a callback fired by its destructor would be counted
  // too.
  EXPECT_EQ(hangs.load(), 0);
}

TEST(Watchdog, StoppedAfterTheDeadlineButWithinTheGraceItCallsNoOnHang) {
  std::atomic<int> hangs{0};
  // The grace of 60 s leaves ample time to call Stop between the deadline and the callback.
  Watchdog w(0.01, 60.0, [&] { ++hangs; });
  const auto start = std::chrono::steady_clock::now();
  while (!w.expired() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(w.expired());
  w.Stop();
  EXPECT_EQ(hangs.load(), 0);
}
