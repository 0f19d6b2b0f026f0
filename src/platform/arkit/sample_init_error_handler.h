#pragma once
// The kit's initialisation-error dialog: a full-screen box with the message
// for the kit's initialisation error code. The app shell gets or adds it on
// its own object, prepares its styles in Start, hands it the code from the
// kit's init-error callback and lets it draw itself from every GUI pass.

#include <string>

#include "platform/engine/gui/gui_style.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/object.h"
#include "platform/engine/render/texture.h"

namespace arkit {

// The kit's initialisation results (the values of its InitError).
enum class InitError : int {
  None = 0,
  Failed = -1,              // the kit could not start
  DeviceNotSupported = -2,  // the device cannot run the kit
  NoCameraAccess = -3,      // the user refused access to the camera
  LicenseKeyMissing = -4,
  LicenseKeyInvalid = -5,
  CameraUnavailable = -6,  // the camera could not be opened
};

class SampleInitErrorHandler : public engine::MonoBehaviour {
 public:
  // The dialog's title line.
  static constexpr const char* kTitle = "The camera view cannot start";

  // The message shown for a code (a general one for codes the kit does not name).
  static std::string MessageFor(int code);

  // Builds the box style: a dark full-screen background, white centred wrapped text.
  void PrepareStyles();
  // Selects the message for the code.
  void SetErrorCode(int code);
  // Draws the dialog over the whole screen; called from an OnGUI pass.
  void Draw();

  int errorCode() const { return errorCode_; }
  // The text the dialog shows: the title, a blank line and the message.
  const std::string& text() const { return text_; }
  const engine::GUIStyle& boxStyle() const { return boxStyle_; }

  std::string typeName() const override { return "SampleInitErrorHandler"; }

 private:
  engine::GUIStyle boxStyle_;
  engine::Ref<engine::Texture2D> background_;
  bool prepared_ = false;
  int errorCode_ = 0;
  std::string text_;
};

}  // namespace arkit
