#pragma once
// Values passed to the camera device, with their names for log lines and the trace.

#include <optional>
#include <string_view>

namespace arkit {

enum class CameraDirection {
  Default = 0,  // the back camera when the device has one, else the front camera
  Back = 1,
  Front = 2,
};

enum class FocusMode {
  Normal = 0,
  TriggerAuto = 1,  // focus once, then hold
  ContinuousAuto = 2,
};

// Camera frame formats (bit values, so a set of them fits one integer).
enum class PixelFormat {
  Unknown = 0,
  RGB565 = 1,
  RGB888 = 2,
  Grayscale = 4,
  YUV = 8,
  RGBA8888 = 16,
};

// Names of the values ("Back", "ContinuousAuto", "RGB565"); a value outside
// the enumeration gets its number as text.
const char* CameraDirectionName(CameraDirection direction);
const char* FocusModeName(FocusMode mode);
const char* PixelFormatName(PixelFormat format);

// Reads a focus mode from a name above (case ignored) or its number.
std::optional<FocusMode> ParseFocusMode(std::string_view text);

}  // namespace arkit
