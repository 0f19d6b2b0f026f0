/*
 * Stores keys sorted by time and blends between the two that surround the requested time. AddKey
 * finds its place by binary search and then has SmoothTangents rewrite the slopes around it;
 * Evaluate searches the same order and reads the stored slopes, so both depend on the sorting done
 * at construction.
 */
#include "platform/engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Keys with equal times are all kept, in the order given.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(float time, float value) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == time) return -1;
  const int index = static_cast<int>(at - keys_.begin());
  keys_.insert(at, Keyframe(time, value));
  // The insertion gives the keys on both sides a new neighbour, so their slopes are recomputed
  // too, replacing tangents passed to the constructor. SmoothTangents ignores an index outside the
  // curve.
  for (int i = index - 1; i <= index + 1; ++i) SmoothTangents(i);
  return index;
}

void AnimationCurve::SmoothTangents(int index) {
  if (index < 0 || index >= length()) return;
  Keyframe& k = keys_[static_cast<size_t>(index)];
  float slope = 0.0f;
  if (index > 0 && index + 1 < length()) {
    const Keyframe& a = keys_[static_cast<size_t>(index - 1)];
    const Keyframe& b = keys_[static_cast<size_t>(index + 1)];
    const float left = (k.value - a.value) / (k.time - a.time);
    const float right = (b.value - k.value) / (b.time - k.time);
    // Between two rising (or two falling) segments the key takes the slope of
    // its neighbours' chord; at most three times the flatter segment, which
    // keeps both Hermite segments within their keys' values.
    if ((left > 0.0f && right > 0.0f) || (left < 0.0f && right < 0.0f)) {
      const float chord = (b.value - a.value) / (b.time - a.time);
      const float limit = 3.0f * std::min(std::fabs(left), std::fabs(right));
      // For keys (0, 0), (1, 1) and (2, 10) the middle key has left 1, right 9 and chord 5; the
      // limit of 3 wins, so the slope is 3.
      slope = std::copysign(std::min(std::fabs(chord), limit), chord);
    }
  }
  k.inTangent = slope;
  k.outTangent = slope;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  // With time strictly between the end keys, a.time <= time < b.time holds, so both neighbours
  // exist and dt is above 0.
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. Halfway
  // between flat keys of value 0 and 10, h01 is 0.5 and the result is 5.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
