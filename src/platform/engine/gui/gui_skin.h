#pragma once
// A GUI skin: the styles that GUI and GUILayout calls without an explicit
// style use. Loaded as a resource from a ".guiskin" JSON file (format in
// docs/gui-skin-format.md); fonts and textures are referenced by resource
// path. A skin is an engine object, so changing one of its styles (say the
// label font) changes the loaded resource for everyone who uses it.

#include <string>

#include "platform/engine/gui/font.h"
#include "platform/engine/gui/gui_style.h"
#include "platform/engine/core/object.h"

namespace engine {

class GUISkin final : public Object {
 public:
  // A new skin with the default skin's styles.
  static GUISkin* Create(std::string name = "GUISkin");
  // The engine's built-in skin (created on first use; recreated if the
  // player that owned it went away).
  static GUISkin* Default();
  // Reads a skin file. `resourcePath` names the skin in messages. On failure
  // returns nullptr and, if `error` is given, sets it to a message naming the
  // file, the place in it and the reason.
  static GUISkin* LoadFromFile(const std::string& filePath, const std::string& resourcePath,
                               std::string* error = nullptr);

  std::string typeName() const override { return "GUISkin"; }

  Ref<Font> font;  // the font of styles that name none; none: the default font
  GUIStyle box;
  GUIStyle button;
  GUIStyle toggle;
  GUIStyle label;
  GUIStyle scrollView;
  GUIStyle horizontalScrollbar;
  GUIStyle horizontalScrollbarThumb;
  GUIStyle verticalScrollbar;
  GUIStyle verticalScrollbarThumb;

  // Sets every style to the built-in skin's look.
  void ResetToDefaults();
};

// Registers the ".guiskin" resource loader (idempotent).
void RegisterGuiSkinLoader();

}  // namespace engine
