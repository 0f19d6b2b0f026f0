#include "scene/share_components.h"

#include <string>
#include <vector>

#include "platform/engine/scene/scene_types.h"
#include "scene/screenshot_sharer.h"

namespace viewer {

namespace {

std::vector<std::string> OptionNames(const ScreenshotSharer& s) {
  std::vector<std::string> names;
  for (nativeplugins::eShareOptions o : s.excludedShareOptions)
    names.push_back(nativeplugins::ShareOptionName(o));
  return names;
}

// Share options by name; an unknown one is a mistake in the scene file.
void SetOptionNames(ScreenshotSharer& s, const std::vector<std::string>& names) {
  std::vector<nativeplugins::eShareOptions> options;
  for (const std::string& name : names) {
    const auto option = nativeplugins::ParseShareOption(name);
    if (!option) {
      throw engine::FieldError("unknown share option \"" + name + "\" (" +
                               nativeplugins::ShareOptionNames() + ")");
    }
    options.push_back(*option);
  }
  s.excludedShareOptions = std::move(options);
}

}  // namespace

void RegisterShareComponents() {
  engine::ComponentRegistry::Instance()
      .Register<ScreenshotSharer>("ScreenshotSharer")
      .Field("shareMessage", &ScreenshotSharer::shareMessage)
      .Property<std::vector<std::string>>("excludedShareOptions", &OptionNames, &SetOptionNames)
      .Field("hiddenWhileSharing", &ScreenshotSharer::hiddenWhileSharing)
      .Method("ShareScreenshot", &ScreenshotSharer::ShareScreenshot);
}

}  // namespace viewer
