#pragma once
// Components attach to a GameObject. EnabledComponent holds the enabled flag
// of every component that has one (behaviours, renderers, colliders, cameras);
// Behaviour adds the OnEnable/OnDisable messages to it.

#include <string>
#include <vector>

#include "platform/engine/core/object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  // A component's name is its object's name.
  const std::string& name() const override;
  void set_name(std::string n) override;
  const std::string& tag() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren() const;

 protected:
  void OnEngineDestroy() override;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

// A component with an enabled flag. What a change means is the subclass's:
// behaviours send OnEnable/OnDisable, renderers and colliders trace it.
class EnabledComponent : public Component {
 public:
  bool enabled() const { return enabled_; }
  // Calls OnEnabledFlagChanged when the value changes.
  void set_enabled(bool value);

 protected:
  // Runs after the flag took its new value.
  virtual void OnEnabledFlagChanged() {}

 private:
  bool enabled_ = true;
};

class Behaviour : public EnabledComponent {
 public:
  // Enabling sends OnEnable and disabling OnDisable to a MonoBehaviour whose
  // object is active in the hierarchy.
  bool isActiveAndEnabled() const;

 protected:
  // Hooks for MonoBehaviour: the flag changed while the object is active.
  virtual void OnEnabledChanged() {}

 private:
  void OnEnabledFlagChanged() final;
};

}  // namespace engine
