// The resource formats: the first byte picks the format (GUI skin, font
// descriptor, font file, material, PNG or JPEG image, device profile), the
// rest is the file. Resources load as none with a log line, the device profile
// throws DeviceProfileError; nothing may crash.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/runner/register_all.h"
#include "platform/arkit/device_profile.h"
#include "platform/engine/core/player.h"
#include "platform/engine/resources/resources.h"

namespace {
const char* const kExtensions[] = {".guiskin", ".font", ".ttf", ".mat", ".png", ".jpg"};
constexpr size_t kFormats = sizeof kExtensions / sizeof kExtensions[0] + 1;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  runner::RegisterAllComponents();
  if (size == 0) return 0;
  const size_t format = data[0] % kFormats;
  const std::string_view file = fuzz::AsText(data + 1, size - 1);
  if (format == kFormats - 1) {
    try {
      arkit::DeviceProfile::Parse(file, "device-profile.json");
    } catch (const arkit::DeviceProfileError&) {
    }
    return 0;
  }
  // One file of each format at a time, so the path finds the format picked.
  for (const char* extension : kExtensions)
    std::remove((fuzz::ScratchProject() + "/resources/fuzz" + extension).c_str());
  fuzz::WriteFile(std::string("resources/fuzz") + kExtensions[format], file);
  engine::PlayerOptions options;
  options.projectPath = fuzz::ScratchProject();
  engine::Player player(options);
  engine::Resources::Load("fuzz");
  return 0;
}
