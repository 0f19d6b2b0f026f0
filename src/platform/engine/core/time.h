#pragma once
// Engine time. It advances by the run's frame time at the start of each frame
// (frame 0 at time 0), so a headless run is reproducible to the bit.

#include <cstdint>
#include <functional>

namespace engine {

struct Time {
  static float time();
  static double timeAsDouble();
  static float deltaTime();
  static float fixedDeltaTime();
  static void set_fixedDeltaTime(float s);
  static int frameCount();
  // Wall-clock seconds since the run started (not reproducible).
  static float realtimeSinceStartup();
};

// The wall clock, in 100-nanosecond ticks of local time. Injectable: in a
// headless run it advances with the frames from a fixed start date.
struct WallClock {
  static int64_t NowTicks();
  // Replaces the source (tests); an empty function restores the default.
  static void SetSource(std::function<int64_t()> source);
  static constexpr int64_t TicksPerMillisecond = 10000;
  static constexpr int64_t TicksPerSecond = 10000000;
};

}  // namespace engine
