#include "scene/screenshot_sharer.h"

#include "platform/share/np_binding.h"

namespace viewer {

void ScreenshotSharer::ShareScreenshot() {
  for (const engine::Ref<engine::Behaviour>& b : hiddenWhileSharing)
    if (engine::Behaviour* behaviour = b.lock()) behaviour->set_enabled(false);
  nativeplugins::NPBinding::UI().SetPopoverPointAtLastTouchPosition();
  // The completion finds this sharer again by its handle: it may be gone by then.
  engine::Ref<ScreenshotSharer> self(this);
  nativeplugins::NPBinding::Sharing().ShareScreenShot(shareMessage, excludedShareOptions,
                                                      [self](nativeplugins::eShareResult result) {
                                                        if (ScreenshotSharer* sharer = self.lock())
                                                          sharer->OnShareFinished(result);
                                                      });
}

void ScreenshotSharer::OnShareFinished(nativeplugins::eShareResult result) {
  for (const engine::Ref<engine::Behaviour>& b : hiddenWhileSharing)
    if (engine::Behaviour* behaviour = b.lock()) behaviour->set_enabled(true);
  AddNewResult(kResultHeading);
  AppendResult(std::string(kResultPrefix) + nativeplugins::ShareResultName(result));
}

}  // namespace viewer
