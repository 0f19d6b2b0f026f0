#pragma once
// Scene files and prefab files of a project (format: docs/scene-format.md).
//
// A scene is created inside one Player batch: every object, component and
// field value first, then the references between objects, and only then, when
// the batch closes, Awake and OnEnable in creation order, so that Awake sees
// every field set. A mistake in a file is a SceneError naming the file, the
// position and the reason, and nothing of a scene that fails stays behind.
//
//   engine::Project project = engine::Project::Load("examples/demo");
//   engine::Player player({.projectPath = project.root()});
//   engine::SceneLoader loader(project);
//   loader.Install(player);      // Application::LoadLevel(i) loads scenes()[i]
//   player.LoadLevelNow(0);
//
// The Player's project folder must be the loader's: resources are loaded
// through it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/project.h"
#include "platform/engine/scene/scene_error.h"

namespace engine {

class GameObject;
class Player;

// The outcome of validating a project without running it.
struct ProjectCheck {
  // One message per file that fails (SceneError's format), in the order checked.
  std::vector<std::string> errors;
  // Documented expectations that a scene does not meet; the project can still run.
  std::vector<std::string> warnings;
  int scenes = 0;     // scene files loaded
  int prefabs = 0;    // prefab files loaded
  int resources = 0;  // distinct resource paths referenced
  int videos = 0;     // distinct video files referenced
  bool ok() const { return errors.empty(); }
};

class SceneLoader {
 public:
  explicit SceneLoader(Project project);

  const Project& project() const;

  // Loads a scene file (a path relative to the project folder) into the
  // current Player. Returns its root objects in file order.
  std::vector<GameObject*> LoadScene(const std::string& scenePath);
  // The same for JSON text; `fileName` names it in messages.
  std::vector<GameObject*> LoadSceneText(const std::string& text, const std::string& fileName);
  // Loads the scene of a build index (0 .. sceneCount()-1).
  void LoadLevel(int buildIndex);
  // The prefab prefabs/NAME.json: a template kept out of the scene, loaded once
  // per Player. Throws SceneError.
  GameObject* LoadPrefab(const std::string& name);

  // Lets `player` load the project's build list (Application::LoadLevel).
  void Install(Player& player);

  // Opens a video file the way a run would; false with the reason when it
  // cannot be played. Given by the video plug-in's side (the engine decodes
  // no video).
  using VideoFileCheck = std::function<bool(const std::string& file, std::string& reason)>;

  // Loads every scene of the build list and every prefab file under prefabs/
  // and checks each resource and video they name, without running anything:
  // no Awake, no frame. The objects are destroyed again. Runs in a Player of
  // its own (there must be no current Player, or one of this project folder).
  // With `checkVideo`, each video file named is also opened, once.
  static ProjectCheck CheckProject(const std::string& folder, VideoFileCheck checkVideo = {});

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine
