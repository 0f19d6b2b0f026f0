#pragma once
// Curves of keyed values over time, evaluated as cubic Hermite segments.
//
// AddKey gives the new key and its neighbours clamped-auto tangents: an inner
// key takes the slope between its neighbours, limited so that neither segment
// beside it leaves the range of its two keys; a key that equals a neighbour, is
// a local extreme or ends the curve is flat. A curve built with AddKey never
// overshoots its keys. Evaluate clamps outside the first and last key.

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key

  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v) : time(t), value(v) {}
  constexpr Keyframe(float t, float v, float in, float out)
      : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys as given, tangents included, sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Inserts a key in time order and returns its index; a key at a time the
  // curve already holds is not added (-1).
  int AddKey(float time, float value);
  // The curve's value at `time`: 0 without keys, the end values outside them.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  void SmoothTangents(int index);
  std::vector<Keyframe> keys_;
};

}  // namespace engine
