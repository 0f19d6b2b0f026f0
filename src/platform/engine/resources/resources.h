#pragma once
// Resources: files under the project's resources/ folder, loaded by path
// without extension ("icons/play" finds resources/icons/play.png). A loaded
// object is cached by path; a load of the wrong type is none. No path can
// reach outside the folder.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/core/object.h"
#include "platform/engine/resources/contained_path.h"

namespace engine {

struct Resources {
  // The object at this path, or nullptr (missing, unreadable, or escaping the folder).
  static Object* Load(std::string_view path);
  template <class T>
  static T* Load(std::string_view path) {
    return dynamic_cast<T*>(Load(path));
  }
  // Releases the asset's memory; the object stays valid and a later Load
  // reads the file again.
  static void UnloadAsset(Object* asset);
  // The file a path resolves to ("" when none): for diagnostics and checks.
  static std::string ResolveFile(std::string_view path);
  // Drops the run's cache: the next Load of each path reads its file again.
  static void Clear();

  // A loader turns a file into an asset; registered per file extension
  // (".png"). `resourcePath` is the path without extension. Registering an
  // extension again replaces its loader; an empty loader removes it. Main
  // thread only.
  using Loader =
      std::function<Object*(const std::string& filePath, const std::string& resourcePath)>;
  static void RegisterLoader(std::string extension, Loader loader);
};

}  // namespace engine
