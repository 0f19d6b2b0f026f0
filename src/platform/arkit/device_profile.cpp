/*
 * Builds device profiles, either the built-in default or one read from JSON, and answers what
 * their cameras support. Loading runs from LoadFile through Parse to FromJson, which calls
 * ReadCamera for each camera given. Reading is strict: an unknown key, a wrong type or a value out
 * of range ends in Fail, whose exception names the source and the place, so a caller gets a
 * complete profile or none.
 */
#include "platform/arkit/device_profile.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/engine/scene/json_text.h"

namespace arkit {

namespace {

// A message reads like "device.json: back.torch: expected true or false". It does not return, so
// callers can use the checked value straight after.
[[noreturn]] void Fail(const std::string& source, const std::string& place,
                       const std::string& reason) {
  throw DeviceProfileError(source + ": " + place + ": " + reason);
}

CameraProfile ReadCamera(const nlohmann::json& j, const std::string& source,
                         const std::string& place) {
  CameraProfile camera;
  if (!j.is_object()) Fail(source, place, "expected an object or null");
  // Unknown keys are refused before the required ones are looked for, so a misspelt "torch" is
  // reported under the name actually written.
  for (const auto& [key, value] : j.items()) {
    if (key != "torch" && key != "focusModes" && key != "frameFormats")
      Fail(source, place + "." + key,
           "unknown key (expected \"torch\", \"focusModes\" or \"frameFormats\")");
  }
  if (!j.contains("torch")) Fail(source, place, "missing \"torch\"");
  if (!j["torch"].is_boolean()) Fail(source, place + ".torch", "expected true or false");
  camera.torch = j["torch"].get<bool>();
  if (!j.contains("focusModes")) Fail(source, place, "missing \"focusModes\"");
  const nlohmann::json& modes = j["focusModes"];
  if (!modes.is_array()) Fail(source, place + ".focusModes", "expected an array");
  // The list is complete in itself: a mode it does not name is not accepted, and an empty array
  // accepts none.
  camera.focusModes = {false, false, false};
  for (size_t i = 0; i < modes.size(); ++i) {
    const std::string at = place + ".focusModes[" + std::to_string(i) + "]";
    std::optional<FocusMode> mode;
    if (modes[i].is_string()) {
      mode = ParseFocusMode(modes[i].get<std::string>());
    } else if (modes[i].is_number_integer()) {
      // Compared in its own signedness before it is narrowed: 2 passes, while 3 and -1 leave mode
      // empty and fail below together with unknown names.
      const bool inRange = modes[i].is_number_unsigned()
                               ? modes[i].get<uint64_t>() <= 2
                               : modes[i].get<int64_t>() >= 0 && modes[i].get<int64_t>() <= 2;
      if (inRange) mode = static_cast<FocusMode>(modes[i].get<int64_t>());
    } else {
      Fail(source, at, "expected a focus mode name or number");
    }
    if (!mode)
      Fail(source, at,
           "unknown focus mode " + modes[i].dump() + " (Normal, TriggerAuto or ContinuousAuto)");
    camera.SetAccepts(*mode, true);
  }
  // Unlike the other two keys this one is optional. Without it the camera keeps the formats a new
  // CameraProfile starts with, whereas an empty array lists none.
  if (!j.contains("frameFormats")) return camera;
  const nlohmann::json& formats = j["frameFormats"];
  if (!formats.is_array()) Fail(source, place + ".frameFormats", "expected an array");
  camera.frameFormats = 0;
  for (size_t i = 0; i < formats.size(); ++i) {
    const std::string at = place + ".frameFormats[" + std::to_string(i) + "]";
    std::optional<PIXEL_FORMAT> format;
    if (formats[i].is_string()) {
      format = ParsePixelFormat(formats[i].get<std::string>());
    } else if (formats[i].is_number_integer()) {
      // Numbers take the same route as text, so 8 becomes "8" and then YUV. A sum such as 3 is
      // refused, since each entry must be a single format.
      format = ParsePixelFormat(std::to_string(formats[i].get<long long>()));
    } else {
      Fail(source, at, "expected a pixel format name or number");
    }
    if (!format)
      Fail(source, at,
           "unknown pixel format " + formats[i].dump() +
               " (RGB565 1, RGB888 2, GRAYSCALE 4, YUV 8 or RGBA8888 16)");
    camera.SetLists(*format, true);
  }
  return camera;
}

}  // namespace

bool CameraProfile::Accepts(FocusMode mode) const {
  const int i = static_cast<int>(mode);
  // The range check comes first because an enum class can hold any int by a cast, and the value is
  // used as an index.
  return i >= 0 && i < 3 && focusModes[static_cast<size_t>(i)];
}

void CameraProfile::SetAccepts(FocusMode mode, bool accepted) {
  const int i = static_cast<int>(mode);
  if (i >= 0 && i < 3) focusModes[static_cast<size_t>(i)] = accepted;
}

bool CameraProfile::Lists(PIXEL_FORMAT format) const {
  return IsKnownPixelFormat(format) && (frameFormats & static_cast<int>(format)) != 0;
}

void CameraProfile::SetLists(PIXEL_FORMAT format, bool listed) {
  if (!IsKnownPixelFormat(format)) return;
  if (listed)
    frameFormats |= static_cast<int>(format);
  else
    frameFormats &= ~static_cast<int>(format);
}

DeviceProfile DeviceProfile::Default() {
  DeviceProfile p;
  p.back.present = true;
  p.back.torch = true;
  p.back.focusModes = {true, true, true};
  p.front.present = true;
  p.front.torch = false;
  p.front.focusModes = {true, true, false};
  return p;
}

CameraDirection DeviceProfile::Resolve(CameraDirection direction) const {
  if (direction != CameraDirection::Default) return direction;
  // With neither camera present this gives Back, so the caller still gets a concrete direction and
  // learns from its present flag that there is no camera.
  return back.present || !front.present ? CameraDirection::Back : CameraDirection::Front;
}

const CameraProfile& DeviceProfile::Camera(CameraDirection direction) const {
  // Answers for directions outside the enumeration. It is static because the function returns a
  // reference to it.
  static const CameraProfile kAbsent{false, false, {false, false, false}, 0};
  switch (Resolve(direction)) {
    case CameraDirection::Back:
      return back;
    case CameraDirection::Front:
      return front;
    default:
      return kAbsent;
  }
}

DeviceProfile DeviceProfile::FromJson(const nlohmann::json& json, const std::string& source) {
  if (!json.is_object())
    Fail(source, "top level", "expected an object with \"back\" and/or \"front\"");
  for (const auto& [key, value] : json.items()) {
    if (key != "back" && key != "front" && key != "background")
      Fail(source, key, "unknown key (expected \"back\", \"front\" or \"background\")");
  }
  DeviceProfile p;
  // Both cameras start absent, and a missing or null key leaves them so. A file naming only
  // "front" thus describes a device without a back camera.
  p.back.present = false;
  p.front.present = false;
  for (const char* key : {"back", "front"}) {
    if (!json.contains(key) || json[key].is_null()) continue;
    CameraProfile camera = ReadCamera(json[key], source, key);
    (std::string(key) == "back" ? p.back : p.front) = camera;
  }
  if (json.contains("background")) {
    const nlohmann::json& c = json["background"];
    if (!c.is_array() || c.size() != 3)
      Fail(source, "background", "expected [red, green, blue], each from 0 to 1");
    float rgb[3];
    for (size_t i = 0; i < 3; ++i) {
      // The type is tested first because get<double>() throws the JSON library's own exception on
      // a non-number. The negated range also refuses NaN, which fails both comparisons; the ends 0
      // and 1 are allowed.
      if (!c[i].is_number() || !(c[i].get<double>() >= 0.0 && c[i].get<double>() <= 1.0))
        Fail(source, "background[" + std::to_string(i) + "]", "expected a number from 0 to 1");
      rgb[i] = c[i].get<float>();
    }
    p.background = engine::Color(rgb[0], rgb[1], rgb[2]);
  }
  return p;
}

DeviceProfile DeviceProfile::Parse(std::string_view text, const std::string& source) {
  nlohmann::json json;
  engine::JsonTextFault fault;
  if (!engine::ParseJson(text, json, fault)) {
    // rfind with position 0 tests for a prefix: reasons about a number are passed on as they are,
    // and others are reduced to "invalid JSON".
    Fail(source, "line " + std::to_string(fault.line) + ", column " + std::to_string(fault.column),
         fault.reason.rfind("the number ", 0) == 0 ? fault.reason : "invalid JSON");
  }
  return FromJson(json, source);
}

DeviceProfile DeviceProfile::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable file throws the same type as bad content, so one handler covers both.
  if (!in) throw DeviceProfileError(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

}  // namespace arkit
