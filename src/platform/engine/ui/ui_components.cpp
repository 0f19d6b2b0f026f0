#include "platform/engine/ui/ui_components.h"

#include "platform/engine/gui/font.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/scene/persistent_call.h"
#include "platform/engine/scene/scene_types.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/level_loader.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/selectable.h"

namespace engine {

void RegisterUiComponents() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  ComponentRegistry& r = ComponentRegistry::Instance();

  r.Register<Canvas>("Canvas")
      .Property<bool>("enabled", &Canvas::enabled, &Canvas::set_enabled)
      .Field("sortingOrder", &Canvas::sortingOrder);

  r.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Property<Vector2>("anchoredPosition", &RectTransform::anchoredPosition,
                         &RectTransform::set_anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);

  r.Register<Image>("Image")
      .Property<bool>("enabled", &Image::enabled, &Image::set_enabled)
      .Field("color", static_cast<Color Image::*>(&Image::color))
      .Property<Ref<Texture2D>>(
          "sprite", [](const Image& i) { return Ref<Texture2D>(i.sprite()); },
          [](Image& i, Ref<Texture2D> v) { i.set_sprite(v.lock()); })
      .Field("raycastTarget", static_cast<bool Image::*>(&Image::raycastTarget));

  r.Register<Text>("Text")
      .Property<bool>("enabled", &Text::enabled, &Text::set_enabled)
      .Field("text", &Text::text)
      .Property<Ref<Font>>(
          "font", [](const Text& t) { return Ref<Font>(t.fontSet()); },
          [](Text& t, Ref<Font> v) { t.set_font(v.lock()); })
      .Field("fontSize", &Text::fontSize)
      .Field("color", static_cast<Color Text::*>(&Text::color))
      .Field("raycastTarget", static_cast<bool Text::*>(&Text::raycastTarget));

  r.Register<Button>("Button")
      .Property<bool>("enabled", &Button::enabled, &Button::set_enabled)
      .Property<bool>("interactable", &Button::interactable, &Button::set_interactable)
      .Property<std::vector<PersistentCall>>(
          "onClick", [](const Button& b) { return b.onClick.persistentCalls; },
          [](Button& b, std::vector<PersistentCall> v) {
            b.onClick.persistentCalls = std::move(v);
          });

  r.Register<Toggle>("Toggle")
      .Property<bool>("enabled", &Toggle::enabled, &Toggle::set_enabled)
      .Property<bool>("interactable", &Toggle::interactable, &Toggle::set_interactable)
      .Property<bool>("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
      .Property<std::vector<PersistentBoolCall>>(
          "onValueChanged", [](const Toggle& t) { return t.onValueChanged.persistentCalls; },
          [](Toggle& t, std::vector<PersistentBoolCall> v) {
            t.onValueChanged.persistentCalls = std::move(v);
          });

  r.Register<LevelLoader>("LevelLoader").Method("LoadLevel", &LevelLoader::LoadLevel);
}

}  // namespace engine
