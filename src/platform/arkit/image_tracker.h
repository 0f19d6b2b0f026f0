#pragma once
// The tracker of image targets. While it is stopped the kit's tracking update
// reads no statuses (those set meanwhile wait); targets keep their statuses.
// Start and Stop write "camera" trace records; IsActive is a plain query.

namespace arkit {

class ImageTracker {
 public:
  bool IsActive() const { return active_; }
  // True, also when it was running already.
  bool Start();
  // False when it was not running.
  bool Stop();

 private:
  friend class TrackerManager;
  bool active_ = false;
};

}  // namespace arkit
