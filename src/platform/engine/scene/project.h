#pragma once
// A project folder: project.json with the name and the build list of scenes,
// and the folders resources/, videos/ and prefabs/ beside it.
//
//   {"name": "Demo", "scenes": ["scenes/main.json", "scenes/second.json"]}
//
// A scene's build index is its position in "scenes". Every scene path is
// relative to the project folder, stays inside it and names an existing file.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Project {
 public:
  Project() = default;
  // Reads FOLDER/project.json; throws SceneError (file, position, reason).
  static Project Load(const std::string& folder);

  const std::string& name() const { return name_; }
  // The folder as given (no trailing separator).
  const std::string& root() const { return root_; }
  // Scene files relative to the folder, by build index.
  const std::vector<std::string>& scenes() const { return scenes_; }
  int sceneCount() const { return static_cast<int>(scenes_.size()); }

  // A path inside the folder: root/relative.
  std::string FilePath(std::string_view relative) const;
  // The name of a file in messages: the folder as given, then the relative path.
  std::string DisplayName(std::string_view relative) const { return FilePath(relative); }
  std::string VideoFile(std::string_view videoName) const;
  std::string PrefabFile(std::string_view prefabName) const;
  std::string PrefabRelativePath(std::string_view prefabName) const;
  // True when `path` is an existing regular file that, links followed, lies
  // inside the project folder.
  bool ContainsFile(const std::string& path) const;

 private:
  std::string root_;
  std::string name_;
  std::vector<std::string> scenes_;
};

}  // namespace engine
