#pragma once
// Draws the current frame into a picture, on OpenGL ES 3 (render/gl/). A frame
// is drawn only when someone asks for its picture; runs that take none never
// start the graphics driver.
//
// A frame is drawn in this order:
//   1. the camera background: the settings' colour, and over it the
//      background picture when one is given (covering the screen, centred,
//      cropped to the screen's shape);
//   2. the visible mesh renderers seen by Camera::main(), by render queue,
//      lower first: below 2500 opaque with depth, from 2500 on blended, back
//      to front (farthest object first); material colour times main texture;
//   3. line renderers (strips facing the camera) and playing particle systems
//      (a round spot each), blended;
//   4. the immediate-mode GUI's draw list of the frame's repaint pass
//      (backgrounds, nine-slice borders, text), clipped;
//   5. the user-interface canvases (canvas.h: images and texts in draw
//      order).
// A video playing full screen fills the screen instead, letterboxed on black.
//
// The renderer is a module of the run's World: its context and GL objects
// belong to one run and go with it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math/geometry.h"
#include "platform/engine/render/picture.h"
#include "platform/engine/render/texture.h"

namespace engine {

struct FrameSettings {
  Color background{0.12f, 0.13f, 0.15f, 1.0f};
  // What the camera sees, when the run is given a picture of it; none: the colour.
  Ref<Texture2D> backgroundPicture;
  // A video plays full screen: it fills the screen in place of the camera view.
  bool fullscreenVideo = false;
  // Its current picture, when there is one (letterboxed); none: black.
  Ref<Texture2D> fullscreenFrame;
};

class FrameRenderer {
 public:
  FrameRenderer();
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // The current run's renderer.
  static FrameRenderer& Current();

  FrameSettings& settings() { return settings_; }

  // Draws the current frame at the screen's size and reads it back. On
  // failure (no display, no context) returns nothing and sets `error`; a
  // renderer that failed to start keeps failing with the same reason.
  std::optional<Picture> Render(std::string* error = nullptr);
  int framesRendered() const { return framesRendered_; }
  // The driver's name once started ("" before).
  std::string driverName() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameSettings settings_;
  std::string startFailure_;
  int framesRendered_ = 0;
};

}  // namespace engine
