#pragma once
// The visible elements of the user-interface module. A graphic covers its
// object's RectTransform; with `raycastTarget` set it catches the pointer, so
// that a press on it goes to the control on its object or above it, and
// nothing under it is pressed.

#include <string>

#include "platform/engine/core/component.h"
#include "platform/engine/gui/font.h"
#include "platform/engine/math/geometry.h"
#include "platform/engine/render/texture.h"

namespace engine {

class ComponentRegistry;

class Graphic : public Behaviour {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;

 protected:
  // Shown or hidden on a visible object: traced (kind "enabled").
  void OnEnabledChanged() override;
};

// A picture (or a plain colour when it has no sprite), tinted by `color`.
class Image final : public Graphic {
 public:
  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  Texture2D* sprite() const { return sprite_.lock(); }
  void set_sprite(Texture2D* s) { sprite_ = Ref<Texture2D>(s); }
  std::string typeName() const override { return "Image"; }

 private:
  Ref<Texture2D> sprite_;
};

// A line or block of text in a font (the engine's default font when none).
class Text final : public Graphic {
 public:
  Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }
  std::string text;
  int fontSize = 14;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  Font* font() const;  // the font set, or the engine's default font
  void set_font(Font* f) { font_ = f; }
  Font* fontSet() const { return font_.lock(); }
  std::string typeName() const override { return "Text"; }

 private:
  Ref<Font> font_;
};

}  // namespace engine
