#pragma once
// The application: quitting, level loading by build index, the project folder.

#include <string>

namespace engine {

struct Application {
  // Asks the run to end after the current frame.
  static void Quit();
  static bool quitRequested();
  // Loads the scene with this build index at the start of the next frame; the
  // current scene's objects are destroyed first (each OnDestroy once).
  static void LoadLevel(int buildIndex);
  static int loadedLevel();
  static int levelCount();
  static bool isPaused();
  // The project folder of the run (resources/, videos/, scenes/ under it).
  static const std::string& projectPath();
};

}  // namespace engine
