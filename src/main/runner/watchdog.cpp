/*
 * Runs one thread that sleeps on a condition variable until Stop wakes it or a time limit passes.
 * With 60 seconds and a grace of 5, expired_ is set at 60 and onHang_ runs at 65.
 */
#include "main/runner/watchdog.h"

namespace runner {

Watchdog::Watchdog(double seconds, double graceSeconds, std::function<void()> onHang)
    : onHang_(std::move(onHang)) {
  using namespace std::chrono;
  const auto start = steady_clock::now();
  const auto deadline = start + duration_cast<steady_clock::duration>(duration<double>(seconds));
  const auto grace = duration_cast<steady_clock::duration>(duration<double>(graceSeconds));
  thread_ = std::thread([this, deadline, grace] { Watch(deadline, grace); });
}

Watchdog::~Watchdog() {
  Stop();
}

void Watchdog::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  wake_.notify_all();
  // The join makes Stop wait for an onHang_ already running, so onHang_ itself must not call Stop.
  if (thread_.joinable()) thread_.join();
}

void Watchdog::Watch(std::chrono::steady_clock::time_point deadline,
                     std::chrono::steady_clock::duration grace) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (wake_.wait_until(lock, deadline, [this] { return stopped_; })) return;
  expired_.store(true, std::memory_order_relaxed);
  if (wake_.wait_until(lock, deadline + grace, [this] { return stopped_; })) return;
  // Released first, so that a Stop on another thread can still set stopped_ while onHang_ runs.
  lock.unlock();
  if (onHang_) onHang_();
}

}  // namespace runner
