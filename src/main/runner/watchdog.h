#pragma once
// The wall-clock watchdog of a run. At the deadline it raises `expired()`,
// which the frame loop checks between frames to end a run that takes too
// long. A frame that never returns cannot see the flag: when the watchdog is
// still not stopped `grace` seconds after the deadline, it calls `onHang` on
// its own thread (which ends the process).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace runner {

class Watchdog {
 public:
  Watchdog(double seconds, double graceSeconds, std::function<void()> onHang);
  ~Watchdog();  // stops
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  bool expired() const { return expired_.load(std::memory_order_relaxed); }
  // Ends the watch; onHang is not called after Stop returns.
  void Stop();

 private:
  void Watch(std::chrono::steady_clock::time_point deadline,
             std::chrono::steady_clock::duration grace);

  std::function<void()> onHang_;
  std::atomic<bool> expired_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopped_ = false;
  std::thread thread_;
};

}  // namespace runner
