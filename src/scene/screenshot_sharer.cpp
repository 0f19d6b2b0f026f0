/*
 * Disables the listed behaviours, asks the sharing kit for a screenshot share and returns at once;
 * the kit's later callback leads to the method that enables them again and reports the outcome.
 * The component's registration sits below, where excluded options are names in scene data and enum
 * values in memory, converted by a pair of helpers.
 */
#include "scene/screenshot_sharer.h"

#include <string>
#include <vector>

#include "platform/engine/scene/scene_types.h"
#include "platform/share/np_binding.h"

namespace viewer {

void ScreenshotSharer::ShareScreenshot() {
  // A reference whose behaviour is gone locks to null and is skipped, here and when they are
  // enabled again.
  for (const engine::Ref<engine::Behaviour>& b : hiddenWhileSharing)
    if (engine::Behaviour* behaviour = b.lock()) behaviour->set_enabled(false);
  // Set before the share request, so the point is in place when the sheet opens.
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
  // The heading opens the entry, so it must come before the outcome line.
  AddNewResult(kResultHeading);
  AppendResult(std::string(kResultPrefix) + nativeplugins::ShareResultName(result));
}

namespace {

std::vector<std::string> OptionNames(const ScreenshotSharer& s) {
  std::vector<std::string> names;
  for (nativeplugins::eShareOptions o : s.excludedShareOptions)
    names.push_back(nativeplugins::ShareOptionName(o));
  return names;
}

// Share options by name; an unknown one is a mistake in the scene file.
void SetOptionNames(ScreenshotSharer& s, const std::vector<std::string>& names) {
  // Filled apart from the sharer, so a throw on a bad name leaves its current list untouched;
  // order and duplicates are kept.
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

void ScreenshotSharer::RegisterFields(engine::ComponentRegistry& registry) {
  // The method is registered by name beside the fields, so that scene data can refer to it.
  registry.Register<ScreenshotSharer>("ScreenshotSharer")
      .Field("shareMessage", &ScreenshotSharer::shareMessage)
      .Property<std::vector<std::string>>("excludedShareOptions", &OptionNames, &SetOptionNames)
      .Field("hiddenWhileSharing", &ScreenshotSharer::hiddenWhileSharing)
      .Method("ShareScreenshot", &ScreenshotSharer::ShareScreenshot);
}

}  // namespace viewer
