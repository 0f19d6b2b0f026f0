#include "platform/arkit/sample_init_error_handler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/gui/gui.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/core/trace.h"

namespace arkit {

std::string SampleInitErrorHandler::MessageFor(int code) {
  // InitError has int as its fixed underlying type, so the cast is valid for any code; one without
  // a case leaves the switch and is shown by number, as in "(error -7)".
  switch (static_cast<InitError>(code)) {
    case InitError::None:
      return "No error.";
    case InitError::Failed:
      return "The augmented-reality kit could not be initialised.";
    case InitError::DeviceNotSupported:
      return "This device does not support augmented reality.";
    case InitError::NoCameraAccess:
      return "Access to the camera was refused. Allow the camera in the device settings and "
             "start the application again.";
    case InitError::LicenseKeyMissing:
      return "The application has no licence key for the augmented-reality kit.";
    case InitError::LicenseKeyInvalid:
      return "The licence key of the augmented-reality kit is not valid.";
    case InitError::CameraUnavailable:
      return "The camera could not be opened. Close other applications that use it and try "
             "again.";
  }
  return "The augmented-reality kit failed to start (error " + std::to_string(code) + ").";
}

void SampleInitErrorHandler::PrepareStyles() {
  // Repeated calls reuse the texture and rebuild only the style.
  if (!background_) {
    // One dark pixel, stretched over the screen.
    engine::Texture2D* tex = engine::Texture2D::Create(1, 1, engine::TextureFormat::RGBA32, false);
    tex->set_name("InitErrorBackground");
    tex->pixels() = {24, 24, 32, 255};
    tex->MarkChanged();
    background_ = tex;
  }
  // Starting from a fresh style drops earlier changes; font size and padding are left for Draw to
  // set.
  boxStyle_ = engine::GUIStyle();
  boxStyle_.name = "initErrorBox";
  boxStyle_.normal.background = background_;
  boxStyle_.normal.textColor = engine::Color::white();
  boxStyle_.alignment = engine::TextAnchor::MiddleCenter;
  boxStyle_.wordWrap = true;
  prepared_ = true;
}

void SampleInitErrorHandler::SetErrorCode(int code) {
  errorCode_ = code;
  text_ = std::string(kTitle) + "\n\n" + MessageFor(code);
  if (engine::Trace::enabled()) {
    engine::Trace::Emit("init-error-dialog", {{"code", code}, {"message", MessageFor(code)}});
  }
}

void SampleInitErrorHandler::Draw() {
  // The background is tested as well as the flag, so the style is rebuilt if the texture no longer
  // exists.
  if (!prepared_ || !background_) PrepareStyles();
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  // Text and margins follow the shorter screen side.
  const int side = std::min(w, h);
  // On a 1080 by 1920 screen the side is 1080, giving font size 54 and margin 90; a side of 200
  // would give 10 and is raised to 12.
  boxStyle_.fontSize = std::max(12, static_cast<int>(std::lround(side / 20.0)));
  const int margin = side / 12;
  boxStyle_.padding = engine::RectOffset(margin, margin, margin, margin);
  engine::GUI::Box(engine::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)), text_,
                   boxStyle_);
}

}  // namespace arkit
