/*
 * Converts camera enum values to text and back. The name functions are the single source of the
 * spellings, since both parsers compare their input with them. Values outside an enum become their
 * number as text, while input that matches nothing gives nullopt instead of a default.
 */
#include "platform/arkit/camera_types.h"

#include <cctype>
#include <string>

namespace arkit {

namespace {

// The text lives in one buffer per thread, shared by the three name functions. A returned number
// is overwritten by the next unknown value on that thread, so copy it before asking for another.
const char* NumberText(int value) {
  static thread_local std::string text;
  text = std::to_string(value);
  return text.c_str();
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter: tolower is undefined for negative values other than EOF, which a plain
    // char above 127 can become.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

const char* CameraDirectionName(CameraDirection direction) {
  switch (direction) {
    case CameraDirection::Default:
      return "Default";
    case CameraDirection::Back:
      return "Back";
    case CameraDirection::Front:
      return "Front";
  }
  return NumberText(static_cast<int>(direction));
}

const char* FocusModeName(FocusMode mode) {
  switch (mode) {
    case FocusMode::Normal:
      return "Normal";
    case FocusMode::TriggerAuto:
      return "TriggerAuto";
    case FocusMode::ContinuousAuto:
      return "ContinuousAuto";
  }
  return NumberText(static_cast<int>(mode));
}

const char* PixelFormatName(PIXEL_FORMAT format) {
  switch (format) {
    case PIXEL_FORMAT::UNKNOWN_FORMAT:
      return "UNKNOWN_FORMAT";
    case PIXEL_FORMAT::RGB565:
      return "RGB565";
    case PIXEL_FORMAT::RGB888:
      return "RGB888";
    case PIXEL_FORMAT::GRAYSCALE:
      return "GRAYSCALE";
    case PIXEL_FORMAT::YUV:
      return "YUV";
    case PIXEL_FORMAT::RGBA8888:
      return "RGBA8888";
  }
  return NumberText(static_cast<int>(format));
}

bool IsKnownPixelFormat(PIXEL_FORMAT format) {
  switch (format) {
    case PIXEL_FORMAT::RGB565:
    case PIXEL_FORMAT::RGB888:
    case PIXEL_FORMAT::GRAYSCALE:
    case PIXEL_FORMAT::YUV:
    case PIXEL_FORMAT::RGBA8888:
      return true;
    // Combined values such as 3 match no case and also end in false.
    case PIXEL_FORMAT::UNKNOWN_FORMAT:
      break;
  }
  return false;
}

std::optional<FocusMode> ParseFocusMode(std::string_view text) {
  for (FocusMode m : {FocusMode::Normal, FocusMode::TriggerAuto, FocusMode::ContinuousAuto}) {
    if (EqualsIgnoringCase(text, FocusModeName(m))) return m;
  }
  // Exactly one digit is accepted: "1" gives TriggerAuto, while "3" and "01" are refused.
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '2')
    return static_cast<FocusMode>(text[0] - '0');
  return std::nullopt;
}

std::optional<PIXEL_FORMAT> ParsePixelFormat(std::string_view text) {
  for (PIXEL_FORMAT f : {PIXEL_FORMAT::RGB565, PIXEL_FORMAT::RGB888, PIXEL_FORMAT::GRAYSCALE,
                         PIXEL_FORMAT::YUV, PIXEL_FORMAT::RGBA8888}) {
    // Both "yuv" and "8" give YUV. "0" and "3" match nothing, as the loop leaves out
    // UNKNOWN_FORMAT and compares with single formats.
    if (EqualsIgnoringCase(text, PixelFormatName(f)) || text == std::to_string(static_cast<int>(f)))
      return f;
  }
  return std::nullopt;
}

}  // namespace arkit
