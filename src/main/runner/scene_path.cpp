/*
 * Resolves slash-separated object paths, either in the live scene or in a scene file read as JSON.
 * Both searches match the first segment against root names and go on to the next root of the same
 * name when the rest of the path is not below this one.
 */
#include "main/runner/scene_path.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/scene/scene_error.h"

namespace runner {

engine::GameObject* FindScenePath(std::string_view path) {
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  // "Root/" is refused here; otherwise its empty rest would make it match like "Root".
  if (slash != std::string_view::npos && rest.empty()) return nullptr;
  for (engine::GameObject* go : engine::GameObject::AllSceneObjects()) {
    if (go->transform()->parent() || go->name() != rootName) continue;
    if (rest.empty()) return go;
    if (engine::Transform* t = go->transform()->Find(rest)) return t->gameObject();
  }
  return nullptr;
}

namespace {

bool EntryHasPath(const nlohmann::json& entry, std::string_view path) {
  if (!entry.is_object()) return false;
  const auto name = entry.find("name");
  // An entry without a string name is matched as "GameObject".
  const std::string own = name != entry.end() && name->is_string() ? name->get<std::string>()
                                                                   : std::string("GameObject");
  const size_t slash = path.find('/');
  // For "A/B" the entry must be named "A", and its children are then tried with "B". Without a
  // slash, substr takes the whole path.
  if (path.substr(0, slash) != own) return false;
  if (slash == std::string_view::npos) return true;
  const auto children = entry.find("children");
  if (children == entry.end() || !children->is_array()) return false;
  for (const nlohmann::json& child : *children)
    if (EntryHasPath(child, path.substr(slash + 1))) return true;
  return false;
}

}  // namespace

bool SceneFileHasPath(const std::string& file, std::string_view path) {
  try {
    const nlohmann::json doc = engine::ReadJsonFile(file, file);
    const auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) return false;
    for (const nlohmann::json& entry : *objects)
      if (EntryHasPath(entry, path)) return true;
  } catch (const std::exception&) {
  }
  return false;
}

}  // namespace runner
