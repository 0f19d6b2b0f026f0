// project.json: the input is the project file of the scratch project. A
// mistake must be a SceneError.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/engine/scene/project.h"
#include "platform/engine/scene/scene_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile("project.json", fuzz::AsText(data, size));
  try {
    engine::Project::Load(fuzz::ScratchProject());
  } catch (const engine::SceneError&) {
  }
  return 0;
}
