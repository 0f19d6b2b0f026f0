/*
 * Builds GUI skins, either from built-in defaults or from a JSON file laid over those defaults, so
 * a file names only what it changes. Loading parses the text and then walks the document with
 * readers that take a value together with its place, a path such as /button/padding/2. A reader
 * that meets a bad value throws SkinError, which LoadFromFile turns into a message and a null
 * result. The skin is handed to the object registry only after the whole document has been read,
 * so a half-filled one is never registered.
 */
#include "platform/engine/gui/gui_skin.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/engine/core/debug.h"
#include "platform/engine/resources/resources.h"
#include "platform/engine/scene/json_text.h"

namespace engine {

namespace {

constexpr Color kLightText{0.9f, 0.9f, 0.9f, 1.0f};
constexpr float kScrollbarThickness = 15.0f;

void SetTextColor(GUIStyle& s, Color c) {
  s.normal.textColor = c;
  s.active.textColor = c;
  s.onNormal.textColor = c;
}

// --- skin files ---

struct SkinError : std::runtime_error {
  // The place leads the message, so what() reads like "/button/fontSize: expected a whole number".
  SkinError(const std::string& place, const std::string& reason)
      : std::runtime_error(place + ": " + reason) {}
};

using json = nlohmann::json;

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// Accepts whole and fractional numbers alike. The range is checked on the double, before it is
// narrowed to float.
float ReadNumber(const json& v, const std::string& place) {
  if (!v.is_number()) throw SkinError(place, "expected a number");
  const double d = v.get<double>();
  if (std::fabs(d) > 100000.0) throw SkinError(place, "number out of range");
  return static_cast<float>(d);
}

// A value written as 12.0 is refused, because the parser stores it as a floating-point number.
int ReadInt(const json& v, const std::string& place) {
  if (!v.is_number_integer()) throw SkinError(place, "expected a whole number");
  const auto n = v.get<int64_t>();
  if (n < -100000 || n > 100000) throw SkinError(place, "number out of range");
  return static_cast<int>(n);
}

Color ReadColor(const json& v, const std::string& place) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4))
    throw SkinError(place, "expected a colour [r, g, b] or [r, g, b, a] with values from 0 to 1");
  // Alpha starts at 1, so a colour given as three values is opaque.
  float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string p = place + "/" + std::to_string(i);
    c[i] = ReadNumber(v[i], p);
    // The range test is negated as a whole so that a NaN, which fails every comparison, would be
    // refused as well.
    if (!(c[i] >= 0.0f && c[i] <= 1.0f)) throw SkinError(p, "colour values go from 0 to 1");
  }
  return Color(c[0], c[1], c[2], c[3]);
}

Vector2 ReadVector2(const json& v, const std::string& place) {
  if (!v.is_array() || v.size() != 2) throw SkinError(place, "expected [x, y]");
  return Vector2(ReadNumber(v[0], place + "/0"), ReadNumber(v[1], place + "/1"));
}

RectOffset ReadOffset(const json& v, const std::string& place) {
  if (!v.is_array() || v.size() != 4)
    throw SkinError(place, "expected [left, right, top, bottom] in pixels");
  RectOffset o;
  o.left = ReadInt(v[0], place + "/0");
  o.right = ReadInt(v[1], place + "/1");
  o.top = ReadInt(v[2], place + "/2");
  o.bottom = ReadInt(v[3], place + "/3");
  return o;
}

// The check comes before ReadFont or ReadTexture passes the path to Resources, so a refused path
// is never looked up.
std::string ReadResourcePath(const json& v, const std::string& place) {
  if (!v.is_string()) throw SkinError(place, "expected a resource path");
  const std::string path = v.get<std::string>();
  if (!IsContainedRelativePath(path))
    throw SkinError(place, Quoted(path) + " is not a path inside the resources folder");
  return path;
}

Ref<Font> ReadFont(const json& v, const std::string& place) {
  const std::string path = ReadResourcePath(v, place);
  Font* font = Resources::Load<Font>(path);
  if (!font) throw SkinError(place, "no font resource " + Quoted(path));
  return Ref<Font>(font);
}

Ref<Texture2D> ReadTexture(const json& v, const std::string& place) {
  const std::string path = ReadResourcePath(v, place);
  Texture2D* tex = Resources::Load<Texture2D>(path);
  if (!tex) throw SkinError(place, "no texture resource " + Quoted(path));
  return Ref<Texture2D>(tex);
}

// Fields the object leaves out keep what the state already holds.
void ReadState(const json& v, const std::string& place, GUIStyleState& state) {
  if (!v.is_object())
    throw SkinError(place, "expected an object with \"background\" and \"textColor\"");
  for (const auto& [key, value] : v.items()) {
    const std::string p = place + "/" + key;
    if (key == "background") {
      // An explicit null removes the background, which differs from leaving the key out.
      state.background = value.is_null() ? Ref<Texture2D>() : ReadTexture(value, p);
    } else if (key == "textColor") {
      state.textColor = ReadColor(value, p);
    } else {
      throw SkinError(p, "unknown field (a style state has \"background\" and \"textColor\")");
    }
  }
}

TextAnchor ReadAlignment(const json& v, const std::string& place) {
  // The position in this table is the enum value, so its order must follow TextAnchor:
  // "MiddleLeft" is found at index 3 and gives the same result as the number 3.
  static const char* const kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                       "LowerLeft",  "LowerCenter",  "LowerRight"};
  if (v.is_number_integer()) {
    const int n = ReadInt(v, place);
    if (n < 0 || n > 8)
      throw SkinError(place, "alignment values go from 0 (UpperLeft) to 8 (LowerRight)");
    return static_cast<TextAnchor>(n);
  }
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    for (int i = 0; i < 9; ++i)
      if (s == kNames[i]) return static_cast<TextAnchor>(i);
  }
  // Unknown names end up here too, after the search above finds no match.
  throw SkinError(place,
                  "expected an alignment name (UpperLeft ... LowerRight) or its value 0 to 8");
}

// Changes only the fields that are present. Every reader gets the longer place `p`, so an error
// deep inside a style still names the exact field.
void ReadStyle(const json& v, const std::string& place, GUIStyle& style) {
  if (!v.is_object()) throw SkinError(place, "expected a style object");
  for (const auto& [key, value] : v.items()) {
    const std::string p = place + "/" + key;
    if (key == "normal") {
      ReadState(value, p, style.normal);
    } else if (key == "active") {
      ReadState(value, p, style.active);
    } else if (key == "onNormal") {
      ReadState(value, p, style.onNormal);
    } else if (key == "textColor") {
      // The json type iterates object keys in sorted order, not file order, so "textColor" comes
      // after "active", "normal" and "onNormal" and replaces any text colour set inside them.
      SetTextColor(style, ReadColor(value, p));
    } else if (key == "font") {
      style.font = value.is_null() ? Ref<Font>() : ReadFont(value, p);
    } else if (key == "fontSize") {
      style.fontSize = ReadInt(value, p);
      // Checking after the assignment is enough, because the throw discards the whole skin along
      // with the field.
      if (style.fontSize < 0 || style.fontSize > 1000)
        throw SkinError(p, "expected 0 to 1000 pixels");
    } else if (key == "alignment") {
      style.alignment = ReadAlignment(value, p);
    } else if (key == "wordWrap") {
      if (!value.is_boolean()) throw SkinError(p, "expected true or false");
      style.wordWrap = value.get<bool>();
    } else if (key == "contentOffset") {
      style.contentOffset = ReadVector2(value, p);
    } else if (key == "padding") {
      style.padding = ReadOffset(value, p);
    } else if (key == "margin") {
      style.margin = ReadOffset(value, p);
    } else if (key == "border") {
      style.border = ReadOffset(value, p);
    } else if (key == "fixedWidth") {
      style.fixedWidth = ReadNumber(value, p);
      if (style.fixedWidth < 0.0f) throw SkinError(p, "expected a width of 0 or more");
    } else if (key == "fixedHeight") {
      style.fixedHeight = ReadNumber(value, p);
      if (style.fixedHeight < 0.0f) throw SkinError(p, "expected a height of 0 or more");
    } else {
      // Unknown keys are errors, so a misspelt field is reported instead of quietly leaving the
      // default in place.
      throw SkinError(p, "unknown style field");
    }
  }
}

// The result points into `skin` and lives only as long as it does; null means no such style. A new
// style needs a line here, its defaults in ResetToDefaults and its name in the error text of
// LoadFromFile.
GUIStyle* StyleByName(GUISkin& skin, const std::string& name) {
  if (name == "box") return &skin.box;
  if (name == "button") return &skin.button;
  if (name == "toggle") return &skin.toggle;
  if (name == "label") return &skin.label;
  if (name == "scrollView") return &skin.scrollView;
  if (name == "horizontalScrollbar") return &skin.horizontalScrollbar;
  if (name == "horizontalScrollbarThumb") return &skin.horizontalScrollbarThumb;
  if (name == "verticalScrollbar") return &skin.verticalScrollbar;
  if (name == "verticalScrollbarThumb") return &skin.verticalScrollbarThumb;
  return nullptr;
}

// Adapts LoadFromFile to the form Resources calls: the error text goes to the log and the caller
// sees only null.
Object* LoadSkinResource(const std::string& filePath, const std::string& resourcePath) {
  std::string error;
  GUISkin* skin = GUISkin::LoadFromFile(filePath, resourcePath, &error);
  if (!skin) Debug::LogError("Resources: " + error);
  return skin;
}

}  // namespace

// Each style is replaced by a fresh GUIStyle before its fields are set, so nothing from an earlier
// state survives a reset.
void GUISkin::ResetToDefaults() {
  font = Ref<Font>();
  box = GUIStyle();
  box.name = "box";
  box.alignment = TextAnchor::UpperCenter;
  box.padding = RectOffset(4, 4, 4, 4);
  box.margin = RectOffset(4, 4, 4, 4);
  SetTextColor(box, kLightText);

  button = GUIStyle();
  button.name = "button";
  button.alignment = TextAnchor::MiddleCenter;
  button.padding = RectOffset(6, 6, 3, 3);
  button.margin = RectOffset(4, 4, 4, 4);
  SetTextColor(button, kLightText);

  toggle = GUIStyle();
  toggle.name = "toggle";
  toggle.alignment = TextAnchor::MiddleLeft;
  toggle.padding = RectOffset(15, 0, 3, 3);
  toggle.margin = RectOffset(4, 4, 4, 4);
  SetTextColor(toggle, kLightText);

  label = GUIStyle();
  label.name = "label";
  label.alignment = TextAnchor::UpperLeft;
  // Wrapping is what lets labels give way in a crowded row. With this style MinWidth returns just
  // the side padding, 2 + 2 = 4; without wrapping it would return the full text width.
  label.wordWrap = true;
  label.padding = RectOffset(2, 2, 2, 2);
  label.margin = RectOffset(4, 4, 2, 2);
  SetTextColor(label, kLightText);

  scrollView = GUIStyle();
  scrollView.name = "scrollView";

  horizontalScrollbar = GUIStyle();
  horizontalScrollbar.name = "horizontalScrollbar";
  horizontalScrollbar.fixedHeight = kScrollbarThickness;
  horizontalScrollbarThumb = GUIStyle();
  horizontalScrollbarThumb.name = "horizontalScrollbarThumb";
  // The thumb starts as thick as its bar, but the two are separate styles: a skin file that
  // changes one must change the other to keep them equal.
  horizontalScrollbarThumb.fixedHeight = kScrollbarThickness;

  verticalScrollbar = GUIStyle();
  verticalScrollbar.name = "verticalScrollbar";
  verticalScrollbar.fixedWidth = kScrollbarThickness;
  verticalScrollbarThumb = GUIStyle();
  verticalScrollbarThumb.name = "verticalScrollbarThumb";
  verticalScrollbarThumb.fixedWidth = kScrollbarThickness;
}

// The registry takes over ownership in Adopt; the caller gets a plain pointer and must not delete
// it.
GUISkin* GUISkin::Create(std::string name) {
  auto skin = std::make_unique<GUISkin>();
  skin->ResetToDefaults();
  skin->set_name(std::move(name));
  return ObjectRegistry::Current().Adopt(std::move(skin));
}

// The skin is made on first use. The static holds a Ref and asks it on every call, so if lock() no
// longer yields a skin, a new one is created and remembered.
GUISkin* GUISkin::Default() {
  static Ref<GUISkin> cached;
  if (GUISkin* s = cached.lock()) return s;
  GUISkin* s = Create("Default Skin");
  cached = Ref<GUISkin>(s);
  return s;
}

// On failure returns null and fills `error` if one is given; on success `error` is left untouched,
// so callers should test the result and not the text.
GUISkin* GUISkin::LoadFromFile(const std::string& filePath, const std::string& resourcePath,
                               std::string* error) {
  // Named by resource path when there is one, so a run's log does not depend
  // on where the project lies.
  const std::string shown =
      resourcePath.empty() ? filePath
                           : resourcePath + std::filesystem::path(filePath).extension().string();
  auto fail = [&](const std::string& reason) -> GUISkin* {
    if (error) *error = "GUI skin " + shown + ": " + reason;
    return nullptr;
  };
  std::ifstream in(filePath, std::ios::binary);
  if (!in) return fail("cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  json doc;
  JsonTextFault fault;
  if (!ParseJson(buffer.str(), doc, fault)) {
    return fail("line " + std::to_string(fault.line) + ", column " + std::to_string(fault.column) +
                ": not valid JSON (" + fault.reason + ")");
  }
  auto skin = std::make_unique<GUISkin>();
  // Defaults must be in place before the document is read, since the readers overwrite single
  // fields and leave the others alone.
  skin->ResetToDefaults();
  // The skin is named after the last part of its resource path: "gui/dark" gives "dark", and a
  // path without a slash is used whole. With no resource path, the file name without its extension
  // serves.
  const size_t slash = resourcePath.rfind('/');
  skin->set_name(resourcePath.empty()         ? std::filesystem::path(filePath).stem().string()
                 : slash == std::string::npos ? resourcePath
                                              : resourcePath.substr(slash + 1));
  try {
    if (!doc.is_object()) throw SkinError("/", "expected an object of styles");
    for (const auto& [key, value] : doc.items()) {
      const std::string place = "/" + key;
      if (key == "font") {
        // This font belongs to the skin as a whole; a font given inside a style is stored in that
        // style by ReadStyle.
        skin->font = value.is_null() ? Ref<Font>() : ReadFont(value, place);
      } else if (GUIStyle* style = StyleByName(*skin, key)) {
        ReadStyle(value, place, *style);
      } else {
        throw SkinError(place,
                        "unknown field (expected \"font\" or a style name: box, button, "
                        "toggle, label, scrollView, horizontalScrollbar, "
                        "horizontalScrollbarThumb, verticalScrollbar, verticalScrollbarThumb)");
      }
    }
  } catch (const SkinError& e) {
    return fail(e.what());
  }
  return ObjectRegistry::Current().Adopt(std::move(skin));
}

// Until this has run, Resources has no link to LoadSkinResource from here, so call it before the
// first skin is loaded by resource path.
void RegisterGuiSkinLoader() {
  Resources::RegisterLoader(".guiskin", LoadSkinResource);
}

}  // namespace engine
