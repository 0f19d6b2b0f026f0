#pragma once
// The coroutine scheduler of a run: every routine started by a behaviour,
// resumed by the frame loop once its wait is over (see coroutine.h for the
// waits). A routine ends when its enumerator ends, when it is stopped, or
// when its owner is no longer alive.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/coroutine.h"
#include "platform/engine/core/object.h"

namespace engine {

class MonoBehaviour;

class CoroutineScheduler {
 public:
  explicit CoroutineScheduler(const ObjectRegistry& objects) : objects_(objects) {}

  // Runs the routine's first step at once; `frame` and `time` are the
  // current frame and engine time. An empty Coroutine when the routine ended
  // in that first step.
  Coroutine Start(MonoBehaviour* owner, std::unique_ptr<IEnumerator> routine, int frame,
                  double time);
  // Resumes the routines whose wait is over: with `endOfFrame` those waiting
  // for the end of the frame, otherwise those waiting a frame or seconds.
  void Resume(bool endOfFrame, int frame, double time);
  // Ends the owner's routines (Dispose is called on each).
  void StopRoutinesOf(const MonoBehaviour* owner);
  // Drops every routine without running it again (tear-down).
  void Clear();
  size_t running() const;

 private:
  struct Routine {
    uint64_t id = 0;
    ObjectHandle owner;
    const MonoBehaviour* ownerPtr = nullptr;
    std::unique_ptr<IEnumerator> routine;
    Wait wait;
    float resumeAt = 0.0f;  // for Seconds
    int readyFrame = 0;     // for NextFrame: resume in a frame after this one
    bool finished = false;
  };
  void Advance(Routine& r, int frame, double time);

  const ObjectRegistry& objects_;
  std::vector<std::unique_ptr<Routine>> routines_;
  std::vector<Routine*> scratch_;
  uint64_t nextId_ = 1;
  bool inEndOfFrame_ = false;
};

}  // namespace engine
