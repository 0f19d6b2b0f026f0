#pragma once
// Components attach to a GameObject; Behaviour adds the enabled flag.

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

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  // Enabling sends OnEnable and disabling OnDisable to a MonoBehaviour whose
  // object is active in the hierarchy.
  void set_enabled(bool value);
  bool isActiveAndEnabled() const;

 protected:
  // Hooks for MonoBehaviour: the flag changed while the object is active.
  virtual void OnEnabledChanged() {}

 private:
  bool enabled_ = true;
};

}  // namespace engine
