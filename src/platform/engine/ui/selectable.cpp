/*
 * Decides whether a control can take a click, and changes a toggle's value from code, from a click
 * or from scene data. The first two raise the event; loading does not.
 */
#include "platform/engine/ui/selectable.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/scene/persistent_call.h"
#include "platform/engine/scene/scene_types.h"
#include "platform/engine/ui/canvas.h"

namespace engine {

bool Selectable::IsActive() const {
  if (!enabled() || !gameObject() || !gameObject()->activeInHierarchy()) return false;
  const Canvas* canvas = CanvasOf(gameObject());
  return canvas && canvas->enabled();
}

void Toggle::set_isOn(bool value) {
  // Setting the current value raises nothing, which also ends the chain when a listener sets the
  // same value again.
  if (isOn_ == value) return;
  // Stored before the event is raised, so listeners that read isOn() see the new value.
  isOn_ = value;
  onValueChanged.Invoke(value);
}

nlohmann::json Toggle::Press() {
  // Does not go through set_isOn(), which drops the listener array that the click's trace needs.
  isOn_ = !isOn_;
  return onValueChanged.Invoke(isOn_);
}

void Button::RegisterFields(ComponentRegistry& registry) {
  registry.Register<Button>("Button")
      .Property<bool>("enabled", &Button::enabled, &Button::set_enabled)
      .Property<bool>("interactable", &Button::interactable, &Button::set_interactable)
      .Property<std::vector<PersistentCall>>(
          "onClick", [](const Button& b) { return b.onClick.persistentCalls; },
          [](Button& b, std::vector<PersistentCall> v) {
            // Replaces the scene-wired calls only; listeners added from code stay.
            b.onClick.persistentCalls = std::move(v);
          });
}

void Toggle::RegisterFields(ComponentRegistry& registry) {
  registry.Register<Toggle>("Toggle")
      .Property<bool>("enabled", &Toggle::enabled, &Toggle::set_enabled)
      .Property<bool>("interactable", &Toggle::interactable, &Toggle::set_interactable)
      .Property<bool>("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
      .Property<std::vector<PersistentBoolCall>>(
          "onValueChanged", [](const Toggle& t) { return t.onValueChanged.persistentCalls; },
          [](Toggle& t, std::vector<PersistentBoolCall> v) {
            t.onValueChanged.persistentCalls = std::move(v);
          });
}

}  // namespace engine
