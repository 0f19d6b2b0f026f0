/*
 * Forwards a level change to Application and registers it as a named method, which a scene's
 * events can call.
 */
#include "platform/engine/ui/level_loader.h"

#include "platform/engine/core/application.h"
#include "platform/engine/scene/scene_types.h"

namespace engine {

void LevelLoader::LoadLevel(int buildIndex) {
  Application::LoadLevel(buildIndex);
}

void LevelLoader::RegisterFields(ComponentRegistry& registry) {
  registry.Register<LevelLoader>("LevelLoader").Method("LoadLevel", &LevelLoader::LoadLevel);
}

}  // namespace engine
