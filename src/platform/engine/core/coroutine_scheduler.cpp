/*
 * Steps coroutines on behalf of their owners. Start stores a routine and runs its first step
 * through Advance, which records the wait it yields; Resume compares that wait with the frame or
 * time and calls Advance again when it is due. A routine that ends or is stopped is only marked
 * finished, and the end of the next Resume erases it.
 */
#include "platform/engine/core/coroutine_scheduler.h"

#include <algorithm>

#include "platform/engine/core/mono_behaviour.h"

namespace engine {

Coroutine CoroutineScheduler::Start(MonoBehaviour* owner, std::unique_ptr<IEnumerator> routine,
                                    int frame, double time) {
  auto r = std::make_unique<Routine>();
  r->id = nextId_++;
  r->owner = owner->handle();
  r->ownerPtr = owner;
  r->routine = std::move(routine);
  // Each Routine has its own heap block, so this pointer stays valid if the first step starts
  // another coroutine and routines_ grows.
  Routine* raw = r.get();
  routines_.push_back(std::move(r));
  Advance(*raw, frame, time);
  return raw->finished ? Coroutine{} : Coroutine{raw->id};
}

void CoroutineScheduler::Advance(Routine& r, int frame, double time) {
  if (!r.routine->MoveNext()) {
    r.finished = true;
    return;
  }
  r.wait = r.routine->Current();
  switch (r.wait.kind) {
    case Wait::Kind::NextFrame:
      // A yield in frame 10 stores 10, and Resume asks for a later frame, so the routine continues
      // in frame 11.
      r.readyFrame = frame;
      break;
    case Wait::Kind::Seconds:
      // Compared in single precision, as engine time is read by scripts.
      r.resumeAt = static_cast<float>(time) + r.wait.seconds;
      break;
    // Resume accepts an equal frame here: a yield during Update of frame 10 is due at the end of
    // frame 10, while one made inside the end-of-frame pass stores 11 and waits for that frame's
    // end.
    case Wait::Kind::EndOfFrame:
      // Yielded at the end of a frame: the end of the next one.
      r.readyFrame = inEndOfFrame_ ? frame + 1 : frame;
      break;
  }
}

void CoroutineScheduler::Resume(bool endOfFrame, int frame, double time) {
  // Advance reads this to tell a yield made in the end-of-frame pass from an earlier one.
  inEndOfFrame_ = endOfFrame;
  // A snapshot: a routine started by a resumed one waits for the next pass.
  scratch_.clear();
  for (auto& r : routines_) scratch_.push_back(r.get());
  const float now = static_cast<float>(time);
  for (Routine* r : scratch_) {
    if (r->finished) continue;
    // The enumerator of a dead owner is not stepped again, and Dispose is not called on it here.
    if (!objects_.IsAlive(r->owner)) {
      r->finished = true;
      continue;
    }
    bool due = false;
    if (endOfFrame) {
      due = r->wait.kind == Wait::Kind::EndOfFrame && frame >= r->readyFrame;
    } else if (r->wait.kind == Wait::Kind::NextFrame) {
      due = frame > r->readyFrame;
    } else if (r->wait.kind == Wait::Kind::Seconds) {
      due = now >= r->resumeAt;
    }
    if (due) Advance(*r, frame, time);
  }
  inEndOfFrame_ = false;
  // Erasing waits until the loop is over, because scratch_ holds raw pointers to these routines.
  std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) { return r->finished; });
}

void CoroutineScheduler::StopRoutinesOf(const MonoBehaviour* owner) {
  for (auto& r : routines_) {
    // The handle is compared as well as the address, since a new behaviour can be allocated where
    // a freed one was.
    if (!r->finished && r->ownerPtr == owner && r->owner == owner->handle()) {
      r->finished = true;
      r->routine->Dispose();
    }
  }
}

// Dispose is not called; the enumerators are simply destroyed with their entries.
void CoroutineScheduler::Clear() {
  for (auto& r : routines_) r->finished = true;
  routines_.clear();
}

size_t CoroutineScheduler::running() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const auto& r) { return !r->finished; }));
}

}  // namespace engine
