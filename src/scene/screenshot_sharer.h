#pragma once
// Shares a screenshot of the camera view through the sharing kit. A share
// button of the scene calls ShareScreenshot: the listed behaviours are
// disabled so that the picture, taken at the end of that frame, leaves them
// out; the kit offers the picture with a message in its share sheet; when the
// sheet reports back, the behaviours are enabled again and the outcome is
// written into the result list.
//
// Nothing guards a second share while one is under way: it disables the list
// again and starts another share, and every completion enables the whole list.

#include <string>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/share/demo_window.h"
#include "platform/share/share_types.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class ScreenshotSharer : public nativeplugins::DemoWindow {
 public:
  static constexpr const char* kDefaultShareMessage = "Seen through the AR video viewer";
  static constexpr const char* kResultHeading = "Share screenshot";
  static constexpr const char* kResultPrefix = "Share result: ";

  std::string shareMessage = kDefaultShareMessage;
  std::vector<nativeplugins::eShareOptions> excludedShareOptions;
  std::vector<engine::Ref<engine::Behaviour>> hiddenWhileSharing;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Called by a user-interface event of the scene.
  void ShareScreenshot();
  // The kit's completion of the share.
  void OnShareFinished(nativeplugins::eShareResult result);

  std::string typeName() const override { return "ScreenshotSharer"; }
};

}  // namespace viewer
