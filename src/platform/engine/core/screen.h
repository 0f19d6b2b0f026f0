#pragma once
// The screen: size in pixels, density, orientation and auto-rotation flags.
// Setting the orientation records it; the size changes only when the run says
// so (a headless screen does not rotate by itself).

namespace engine {

enum class ScreenOrientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

struct Screen {
  static int width();
  static int height();
  static float dpi();
  static ScreenOrientation orientation();
  static void set_orientation(ScreenOrientation o);
  static bool autorotateToPortrait();
  static void set_autorotateToPortrait(bool v);
  static bool autorotateToPortraitUpsideDown();
  static void set_autorotateToPortraitUpsideDown(bool v);
  static bool autorotateToLandscapeLeft();
  static void set_autorotateToLandscapeLeft(bool v);
  static bool autorotateToLandscapeRight();
  static void set_autorotateToLandscapeRight(bool v);
};

}  // namespace engine
