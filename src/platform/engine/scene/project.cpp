/*
 * Loads a project folder's description and builds the paths of the files inside it. Load works
 * through project.json from top to bottom and throws SceneError at the first mistake, so a Project
 * that it returns has at least one scene, and each listed scene was a regular file when it was
 * checked. The path helpers only join text onto the root and look at nothing on disk; ContainsFile
 * is the separate test against the file system.
 */
#include "platform/engine/scene/project.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/resources/resources.h"
#include "platform/engine/scene/scene_error.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// A lone "/" survives, so "demo//" becomes "demo" while "/" stays the root directory. Empty input
// becomes ".", the current directory.
std::string TrimFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? std::string(".") : folder;
}
}  // namespace

std::string Project::FilePath(std::string_view relative) const {
  // An absolute right-hand side would replace the root when joined, so text taken from a file is
  // tested with IsContainedRelativePath first, as Load does.
  return (fs::path(root_) / fs::path(relative)).generic_string();
}

std::string Project::PrefabRelativePath(std::string_view prefabName) const {
  return "prefabs/" + std::string(prefabName) + ".json";
}

std::string Project::VideoFile(std::string_view videoName) const {
  return FilePath("videos/" + std::string(videoName));
}

std::string Project::PrefabFile(std::string_view prefabName) const {
  return FilePath(PrefabRelativePath(prefabName));
}

bool Project::ContainsFile(const std::string& path) const {
  std::error_code ec;
  // With the error_code a path that cannot be examined counts as no file instead of throwing.
  return fs::is_regular_file(path, ec) && IsInsideFolder(path, root_);
}

Project Project::Load(const std::string& folder) {
  Project p;
  // Set before the first FilePath call, which joins onto root_.
  p.root_ = TrimFolder(folder);
  const std::string file = p.FilePath("project.json");
  std::error_code ec;
  if (!fs::is_directory(p.root_, ec)) throw SceneError(p.root_, "", "no project folder here");
  if (!fs::is_regular_file(file, ec)) {
    throw SceneError(file, "", "the project folder has no project.json");
  }
  nlohmann::json doc = ReadJsonFile(file, file);
  if (!doc.is_object()) throw SceneError(file, "", "expected an object, got " + JsonKind(doc));
  RejectUnknownKeys(doc, file, "", {"name", "scenes"}, "project.json");

  if (!doc.contains("name")) throw SceneError(file, "", "missing \"name\"");
  if (!doc["name"].is_string()) {
    throw SceneError(file, "/name", "expected a string, got " + JsonKind(doc["name"]));
  }
  p.name_ = doc["name"].get<std::string>();

  if (!doc.contains("scenes")) throw SceneError(file, "", "missing \"scenes\" (the build list)");
  const nlohmann::json& scenes = doc["scenes"];
  if (!scenes.is_array()) {
    throw SceneError(file, "/scenes", "expected an array of scene paths, got " + JsonKind(scenes));
  }
  if (scenes.empty()) throw SceneError(file, "/scenes", "the build list holds no scene");
  for (size_t i = 0; i < scenes.size(); ++i) {
    const std::string at = PointerTo("/scenes", i);
    if (!scenes[i].is_string()) {
      throw SceneError(file, at, "expected a scene path, got " + JsonKind(scenes[i]));
    }
    std::string scene = scenes[i].get<std::string>();
    // Tested on the text alone, before the path touches the disk; the two tests after it need the
    // file system.
    if (!IsContainedRelativePath(scene)) {
      throw SceneError(file, at, "the scene path \"" + scene + "\" reaches outside the project");
    }
    if (!fs::is_regular_file(p.FilePath(scene), ec)) {
      throw SceneError(file, at, "no scene file \"" + scene + "\" in the project");
    }
    if (!p.ContainsFile(p.FilePath(scene))) {
      throw SceneError(file, at, "the scene file \"" + scene + "\" links outside the project");
    }
    // Appended in file order without dropping repeats, so the entry at index i keeps build index
    // i.
    p.scenes_.push_back(std::move(scene));
  }
  return p;
}

}  // namespace engine
