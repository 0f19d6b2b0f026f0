/*
 * Resolves a text's font, traces visibility changes and describes the picture and text fields to
 * the component registry.
 */
#include "platform/engine/ui/graphic.h"

#include "platform/engine/core/enabled_flag.h"
#include "platform/engine/gui/font.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/scene/scene_types.h"

namespace engine {

void Graphic::OnEnabledChanged() {
  TraceEnabledChange(*this, enabled());
}

Font* Text::font() const {
  // The default is looked up at each call and not stored, so fontSet() still tells an unset font
  // apart.
  if (Font* f = font_.lock()) return f;
  return Font::Default();
}

void Image::RegisterFields(ComponentRegistry& registry) {
  // The inherited members `color` and `raycastTarget` have pointer types naming Graphic; the casts
  // turn them into members of Image.
  registry.Register<Image>("Image")
      .Property<bool>("enabled", &Image::enabled, &Image::set_enabled)
      .Field("color", static_cast<Color Image::*>(&Image::color))
      .Property<Ref<Texture2D>>(
          "sprite", [](const Image& i) { return Ref<Texture2D>(i.sprite()); },
          [](Image& i, Ref<Texture2D> v) { i.set_sprite(v.lock()); })
      .Field("raycastTarget", static_cast<bool Image::*>(&Image::raycastTarget));
}

void Text::RegisterFields(ComponentRegistry& registry) {
  // The font is read through fontSet(), so the default font is not reported as one the scene
  // chose.
  registry.Register<Text>("Text")
      .Property<bool>("enabled", &Text::enabled, &Text::set_enabled)
      .Field("text", &Text::text)
      .Property<Ref<Font>>(
          "font", [](const Text& t) { return Ref<Font>(t.fontSet()); },
          [](Text& t, Ref<Font> v) { t.set_font(v.lock()); })
      .Field("fontSize", &Text::fontSize)
      .Field("color", static_cast<Color Text::*>(&Text::color))
      .Field("raycastTarget", static_cast<bool Text::*>(&Text::raycastTarget));
}

}  // namespace engine
