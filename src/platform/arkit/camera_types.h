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

// The kit's camera pixel formats, as scenes give them to SetFrameFormat (bit
// values, so a set of them fits one integer).
enum class PIXEL_FORMAT {
  UNKNOWN_FORMAT = 0,
  RGB565 = 1,
  RGB888 = 2,
  GRAYSCALE = 4,
  YUV = 8,
  RGBA8888 = 16,
};

// Every known format but UNKNOWN_FORMAT, as a set.
inline constexpr int kAllPixelFormats = 1 | 2 | 4 | 8 | 16;
// True for one of the five formats above (not UNKNOWN_FORMAT, not a set).
bool IsKnownPixelFormat(PIXEL_FORMAT format);

// Names of the values ("Back", "ContinuousAuto", "RGB565"); a value outside
// the enumeration gets its number as text.
const char* CameraDirectionName(CameraDirection direction);
const char* FocusModeName(FocusMode mode);
const char* PixelFormatName(PIXEL_FORMAT format);

// Reads a focus mode from a name above (case ignored) or its number.
std::optional<FocusMode> ParseFocusMode(std::string_view text);
// Reads a known pixel format from its name above (case ignored) or its number.
std::optional<PIXEL_FORMAT> ParsePixelFormat(std::string_view text);

}  // namespace arkit
