#pragma once
// Objects of the loaded scene by path, for scenario events that name one.

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace runner {

// The scene object at "Root/Child/Grandchild": the first root object of that
// name (in creation order) that has the rest of the path below it. Inactive
// objects are found too (a panel may be shown later); prefabs are not.
engine::GameObject* FindScenePath(std::string_view path);

// True when the scene file (a path on disk) has an object at the path, by
// the names its object entries give, without loading it. A file that cannot
// be read has none.
bool SceneFileHasPath(const std::string& file, std::string_view path);

}  // namespace runner
