#include "main/runner/scene_path.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/transform.h"

namespace runner {

engine::GameObject* FindScenePath(std::string_view path) {
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  if (slash != std::string_view::npos && rest.empty()) return nullptr;
  for (engine::GameObject* go : engine::GameObject::AllSceneObjects()) {
    if (go->transform()->parent() || go->name() != rootName) continue;
    if (rest.empty()) return go;
    if (engine::Transform* t = go->transform()->Find(rest)) return t->gameObject();
  }
  return nullptr;
}

}  // namespace runner
