#pragma once
// The controls of the user-interface module. A control takes a click when it
// is enabled, its object is active in the hierarchy, it lies on an active
// canvas and it is `interactable` (the event system, event_system.h).

#include <string>

#include "platform/engine/core/component.h"
#include "platform/engine/ui/ui_event.h"

namespace engine {

class ComponentRegistry;

class Selectable : public Behaviour {
 public:
  bool interactable() const { return interactable_; }
  void set_interactable(bool value) { interactable_ = value; }
  // Enabled, active in the hierarchy and on an enabled canvas.
  bool IsActive() const;
  // What a click does; returns the persistent listeners run (a JSON array).
  virtual nlohmann::json Press() = 0;

 private:
  bool interactable_ = true;
};

class Button final : public Selectable {
 public:
  UIEvent onClick;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  nlohmann::json Press() override { return onClick.Invoke(); }
  std::string typeName() const override { return "Button"; }
};

class Toggle final : public Selectable {
 public:
  UIEventBool onValueChanged;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  bool isOn() const { return isOn_; }
  // A change raises onValueChanged with the new value.
  void set_isOn(bool value);
  // Sets the value without raising the event (scene loading).
  void SetIsOnWithoutNotify(bool value) { isOn_ = value; }
  // A click flips the value.
  nlohmann::json Press() override;
  std::string typeName() const override { return "Toggle"; }

 private:
  bool isOn_ = true;
};

}  // namespace engine
