#pragma once
// Coroutines: enumerator objects that the engine resumes once their wait is over.
//
// A routine is an IEnumerator whose Current() is the wait it yielded last:
//   - Wait::NextFrame(): resumed in the next frame, after the Update pass;
//   - Wait::Seconds(s): resumed after Update in the first frame whose engine
//     time is at or past the time of the yield plus s;
//   - Wait::EndOfFrame(): resumed at the end of the frame, after the GUI passes.
// StartCoroutine runs the first step at once. A coroutine stops when its
// behaviour is destroyed or its object deactivated, not when it is disabled.

#include <cstdint>
#include <stdexcept>

namespace engine {

class NotSupportedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

struct Wait {
  enum class Kind { NextFrame, Seconds, EndOfFrame };
  Kind kind = Kind::NextFrame;
  float seconds = 0.0f;

  static constexpr Wait NextFrame() { return {Kind::NextFrame, 0.0f}; }
  static constexpr Wait Seconds(float s) { return {Kind::Seconds, s}; }
  static constexpr Wait EndOfFrame() { return {Kind::EndOfFrame, 0.0f}; }
  friend constexpr bool operator==(Wait a, Wait b) {
    return a.kind == b.kind && a.seconds == b.seconds;
  }
};

// The engine's names for the waits.
constexpr Wait WaitForSeconds(float s) {
  return Wait::Seconds(s);
}
constexpr Wait WaitForEndOfFrame() {
  return Wait::EndOfFrame();
}

class IEnumerator {
 public:
  virtual ~IEnumerator() = default;
  // Runs the next step; false when the routine has ended.
  virtual bool MoveNext() = 0;
  // The wait yielded by the last step.
  virtual Wait Current() const = 0;
  // Routines cannot be restarted.
  virtual void Reset() { throw NotSupportedError("coroutine routines cannot be reset"); }
  // Ends the routine early.
  virtual void Dispose() {}
};

// Identifies a started coroutine (0 = none: it finished in its first step).
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
