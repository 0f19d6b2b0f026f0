// The scene and prefab loader: the input is a scene file, or (when its first
// byte is odd) a prefab file, loaded into a player of the scratch project with
// every component type of the viewer registered. A mistake must be a
// SceneError; nothing may crash, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/runner/register_all.h"
#include "platform/engine/core/player.h"
#include "platform/engine/scene/project.h"
#include "platform/engine/scene/scene_error.h"
#include "platform/engine/scene/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  runner::RegisterAllComponents();
  if (size == 0) return 0;
  const bool prefab = (data[0] & 1) != 0;
  const std::string text(fuzz::AsText(data + 1, size - 1));
  engine::PlayerOptions options;
  options.projectPath = fuzz::ScratchProject();
  engine::Player player(options);
  try {
    engine::SceneLoader loader(engine::Project::Load(options.projectPath));
    if (prefab) {
      fuzz::WriteFile("prefabs/fuzz.json", text);
      loader.LoadPrefab("fuzz");
    } else {
      loader.LoadSceneText(text, "fuzz.json");
      player.StepFrames(2);  // Start, Update and the GUI passes of what loaded
    }
  } catch (const engine::SceneError&) {
  }
  return 0;
}
