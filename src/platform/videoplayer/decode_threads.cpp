#include "platform/videoplayer/decode_threads.h"

#include <algorithm>
#include <thread>

#include "platform/engine/core/world.h"

namespace videoplayer {

namespace {

// FFmpeg's own choice for a decoder, counted against the budget: one thread
// per processor, at most 16 (its limit for frame threads).
int Processors() {
  const unsigned n = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(n), 1, 16);
}

}  // namespace

DecodeThreads* DecodeThreads::Current() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? &world->module<DecodeThreads>() : nullptr;
}

DecodeThreads::Lease::Lease(Lease&& other) noexcept
    : inUse_(std::move(other.inUse_)), threads_(other.threads_), counted_(other.counted_) {
  other.inUse_.reset();
  other.threads_ = 1;
  other.counted_ = 0;
}

DecodeThreads::Lease& DecodeThreads::Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    Reset();
    inUse_ = std::move(other.inUse_);
    threads_ = other.threads_;
    counted_ = other.counted_;
    other.inUse_.reset();
    other.threads_ = 1;
    other.counted_ = 0;
  }
  return *this;
}

void DecodeThreads::Lease::Reset() {
  if (std::shared_ptr<int> inUse = inUse_.lock()) *inUse -= counted_;
  inUse_.reset();
  threads_ = 1;
  counted_ = 0;
}

DecodeThreads::Lease DecodeThreads::Acquire() {
  Lease lease;
  const int wanted = perPlayer > 0 ? perPlayer : Processors();
  const int total = budget > 0 ? budget : Processors();
  const int left = total - *inUse_;
  // Past the budget a decoder still decodes, on one thread.
  const int granted = wanted <= 1 || left <= 1 ? 1 : std::min(wanted, left);
  lease.inUse_ = inUse_;
  lease.counted_ = granted;
  // FFmpeg's choice stands when the whole of it was granted.
  lease.threads_ = granted == wanted && perPlayer <= 0 && granted > 1 ? 0 : granted;
  *inUse_ += granted;
  return lease;
}

}  // namespace videoplayer
