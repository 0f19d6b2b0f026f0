#include "platform/engine/ui/level_loader.h"

#include "platform/engine/core/application.h"

namespace engine {

void LevelLoader::LoadLevel(int buildIndex) {
  Application::LoadLevel(buildIndex);
}

}  // namespace engine
