#pragma once
// What the device's cameras can do: which cameras exist, whether each has a
// torch, which focus modes it accepts and which frame formats it lists. The
// camera device answers from it.
//
// JSON form (a project's device-profile.json; see docs/device-profile.md):
//   { "back":  { "torch": true,  "focusModes": ["Normal", "TriggerAuto", "ContinuousAuto"],
//                "frameFormats": ["RGB565", "RGB888"] },
//     "front": { "torch": false, "focusModes": ["Normal", "TriggerAuto"] },
//     "background": [0.2, 0.2, 0.2] }
// A camera left out (or null) does not exist; "frameFormats" left out lists
// every known format; "background" (the colour a picture of the frame shows
// behind the scene, red, green and blue from 0 to 1) left out keeps the
// renderer's default.

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/arkit/camera_types.h"
#include "platform/engine/math/geometry.h"
#include "platform/engine/render/frame_renderer.h"

namespace arkit {

// A profile that cannot be read; the message names the file, the place and the reason.
class DeviceProfileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CameraProfile {
  bool present = true;
  bool torch = false;
  std::array<bool, 3> focusModes = {true, true, true};  // by FocusMode value
  int frameFormats = kAllPixelFormats;                  // bits of PIXEL_FORMAT values

  bool Accepts(FocusMode mode) const;
  void SetAccepts(FocusMode mode, bool accepted);
  // True for a known format in frameFormats.
  bool Lists(PIXEL_FORMAT format) const;
  void SetLists(PIXEL_FORMAT format, bool listed);
  friend bool operator==(const CameraProfile&, const CameraProfile&) = default;
};

struct DeviceProfile {
  CameraProfile back;
  CameraProfile front;
  // The camera background of pictures of the frame.
  engine::Color background = engine::FrameSettings{}.background;

  // A back camera with a torch and all three focus modes; a front camera
  // without a torch or continuous autofocus; both list every known format.
  static DeviceProfile Default();

  // The camera of a direction; Default is the back camera when present, else the front.
  const CameraProfile& Camera(CameraDirection direction) const;
  // The direction that Default stands for.
  CameraDirection Resolve(CameraDirection direction) const;

  // Read the JSON form; `source` names the file in error messages.
  static DeviceProfile FromJson(const nlohmann::json& json, const std::string& source);
  static DeviceProfile Parse(std::string_view text, const std::string& source);
  static DeviceProfile LoadFile(const std::string& path);

  friend bool operator==(const DeviceProfile&, const DeviceProfile&) = default;
};

// The file name of a project's profile, directly under the project folder.
inline constexpr const char* kProjectDeviceProfileFile = "device-profile.json";

}  // namespace arkit
