#pragma once
// The app shell's view state: which screen the shell draws.

#include <cstdint>

namespace viewer {

enum class AppView : int32_t {
  Splash = 0,      // the start view
  Info = 1,        // the information panel
  Options = 2,     // the options menu
  CameraView = 3,  // nothing: the camera picture and the scene's content show
};

// "Splash", "Info", "Options" or "CameraView" (the value as a number when out of range).
const char* AppViewName(AppView view);

}  // namespace viewer
