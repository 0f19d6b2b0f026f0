#pragma once
// The image target of an image-target behaviour: extended tracking on and off.
// The kit records the setting; target statuses still come from the tracking
// source as they are.

namespace arkit {

class ImageTargetBehaviour;

class ImageTarget {
 public:
  explicit ImageTarget(ImageTargetBehaviour& owner) : owner_(owner) {}
  ImageTarget(const ImageTarget&) = delete;
  ImageTarget& operator=(const ImageTarget&) = delete;

  // False, with the setting unchanged, when the target refuses extended
  // tracking (its scene field refuseExtendedTracking); true otherwise.
  bool StartExtendedTracking();
  // Always succeeds.
  bool StopExtendedTracking();
  bool extendedTracking() const { return extendedTracking_; }

 private:
  ImageTargetBehaviour& owner_;
  bool extendedTracking_ = false;
};

}  // namespace arkit
