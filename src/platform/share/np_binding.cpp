/*
 * Forwards the binding's calls to the current run's ShareSheet, which is looked up again on each
 * call, so the static feature objects can outlive a run without keeping any of its data.
 */
#include "platform/share/np_binding.h"

#include "platform/engine/core/input.h"
#include "platform/engine/core/screen.h"

namespace nativeplugins {

void UIFeature::SetPopoverPointAtLastTouchPosition() {
  engine::Vector2 point;
  if (engine::Input::touchCount() > 0) {
    const engine::Vector2 touch = engine::Input::GetTouch(0).position;
    // The touch's y is flipped to count from the top: on a screen 600 pixels high, a touch at y
    // 100 gives 500.
    point = {touch.x, static_cast<float>(engine::Screen::height()) - touch.y};
  }
  ShareSheet::Current().set_popoverPoint(point);
}

engine::Vector2 UIFeature::popoverPoint() const {
  return ShareSheet::Current().popoverPoint();
}

void SharingFeature::ShareScreenShot(const std::string& message,
                                     const std::vector<eShareOptions>& excludedOptions,
                                     ShareCompletion completion) {
  ShareSheet::Current().RequestScreenshotShare(message, excludedOptions, std::move(completion));
}

// The features hold no state of their own: what they change belongs to the run.
UIFeature& NPBinding::UI() {
  static UIFeature feature;
  return feature;
}

SharingFeature& NPBinding::Sharing() {
  static SharingFeature feature;
  return feature;
}

}  // namespace nativeplugins
