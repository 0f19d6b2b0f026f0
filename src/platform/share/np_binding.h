#pragma once
// The sharing kit's binding object: its user-interface feature (where the
// share sheet's popover points) and its sharing feature (share a screenshot
// with a message). Both act on the current run's share sheet (share_sheet.h)
// and are called on the engine's main thread.

#include <string>
#include <vector>

#include "platform/engine/math/vector.h"
#include "platform/share/share_sheet.h"
#include "platform/share/share_types.h"

namespace nativeplugins {

class UIFeature {
 public:
  // Anchors the popover at the first current touch, in top-left pixels (x as
  // it is, y the screen height minus the touch's y); at (0, 0) without a touch.
  void SetPopoverPointAtLastTouchPosition();
  engine::Vector2 popoverPoint() const;
};

class SharingFeature {
 public:
  // Shares a screenshot taken at the end of the current frame, with a message,
  // leaving out `excludedOptions`; `completion` runs once, on the main thread,
  // with the share sheet's outcome.
  void ShareScreenShot(const std::string& message,
                       const std::vector<eShareOptions>& excludedOptions,
                       ShareCompletion completion);
};

class NPBinding {
 public:
  static UIFeature& UI();
  static SharingFeature& Sharing();
};

}  // namespace nativeplugins
