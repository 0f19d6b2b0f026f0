#pragma once
// The decoding threads of a run: how many threads each native player's
// decoder asks for, and the budget that all of the run's players share, so
// that many videos do not start a full thread pool each. A per-run module of
// the engine's World.
//
// A player asks when it loads a video and gives its threads back when it
// unloads or is released. It gets what it asks for while the budget lasts,
// and one thread (decoding on the engine's thread) once it is spent. Players
// load in the run's order, so a run hands out the same counts every time,
// and the frames never depend on the count.

#include <memory>

namespace videoplayer {

class DecodeThreads {
 public:
  // Threads each player asks for; 0: FFmpeg's choice, one per processor.
  int perPlayer = 0;
  // Threads of all players together; 0: the machine's processors.
  int budget = 0;

  // The run's module; none when no player runs.
  static DecodeThreads* Current();

  // The threads granted to one decoder, held until it lets go. Safe to
  // outlive the run: it then gives back to nothing.
  class Lease {
   public:
    Lease() = default;
    ~Lease() { Reset(); }
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&& other) noexcept;
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    // The count to give the decoder: 1 when the lease is empty, 0 for
    // FFmpeg's choice.
    int threads() const { return threads_; }
    void Reset();

   private:
    friend class DecodeThreads;
    std::weak_ptr<int> inUse_;
    int threads_ = 1;
    int counted_ = 0;
  };

  // Grants threads for one more decoder from what the run's players hold.
  Lease Acquire();
  // Threads held by the run's players now.
  int inUse() const { return *inUse_; }

 private:
  std::shared_ptr<int> inUse_ = std::make_shared<int>(0);
};

}  // namespace videoplayer
