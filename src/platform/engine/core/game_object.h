#pragma once
// Scene objects: a name, tag, layer, active flag, a Transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/transform.h"

namespace engine {

class GameObject final : public Object {
 public:
  // Creates an active object at the scene root with a Transform.
  static GameObject* Create(std::string name = "GameObject");

  Transform* transform() const { return transform_; }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  // Cached: refreshed whenever an activation flag or a parent changes.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation sends Awake (first time) and OnEnable to the behaviours that
  // become active; deactivation sends OnDisable and stops their coroutines.
  // A change of the flag of a scene object is traced (kind `active`) before
  // those messages; objects being created (scene load, Instantiate) take
  // their stored flag without a record.
  void SetActive(bool value);
  // "Root/Child/Object": the names from the scene root down to this object.
  std::string hierarchyPath() const;

  // A template kept out of the scene: prefabs loaded from files. Not found by
  // the scene queries and never updated.
  bool isPrefab() const { return prefab_; }
  void MarkPrefab();

  template <class T>
  T* GetComponent() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t) out.push_back(t);
    return out;
  }
  // Adds a component; a MonoBehaviour gets Awake (and OnEnable) at once when
  // the object is active, unless a batch creation is open (scene load,
  // Instantiate), which sends them when it closes.
  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_same_v<T, Transform>, "every GameObject has its Transform");
    T* c = ObjectRegistry::Current().Adopt(std::make_unique<T>());
    unsigned messages = 0;
    if constexpr (std::is_base_of_v<MonoBehaviour, T>) messages = MonoBehaviour::MessagesOf<T>();
    Attach(c, messages);
    return c;
  }
  // Components of this object and its descendants, depth first, skipping
  // objects inactive in the hierarchy unless includeInactive.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(this, includeInactive, out);
    return out;
  }
  template <class T>
  T* GetComponentInChildren() const {
    auto all = GetComponentsInChildren<T>(false);
    return all.empty() ? nullptr : all.front();
  }
  const std::vector<Component*>& components() const { return components_; }

  // First active object with this name (a path "a/b" starts at a root).
  static GameObject* Find(std::string_view name);
  static GameObject* FindGameObjectWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // Every scene object (prefabs excluded), in creation order.
  static std::vector<GameObject*> AllSceneObjects();

  std::string typeName() const override { return "GameObject"; }

  // Engine internals.
  void Attach(Component* c, unsigned messages = 0);
  // Recomputes the cached hierarchy flag of this object and its descendants.
  void RefreshActiveInHierarchy();
  void DetachDestroyed(Component* c);

 protected:
  void OnEngineDestroy() override;

 private:
  template <class T>
  static void CollectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !go->activeInHierarchy()) return;
    for (Component* c : go->components_)
      if (auto* t = dynamic_cast<T*>(c); t) out.push_back(t);
    for (Transform* child : go->transform_->children())
      CollectInChildren<T>(child->gameObject(), includeInactive, out);
  }
  void PropagateActivation(bool becameActive, bool isRoot);

  Transform* transform_ = nullptr;
  std::vector<Component*> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool prefab_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren() const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>() : nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType() {
  std::vector<T*> out;
  for (Component* c : ObjectRegistry::Current().componentsInOrder()) {
    GameObject* go = c->gameObject();
    if (!go || go->isPrefab() || !go->activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

template <class T>
T* Object::FindObjectOfType() {
  for (Component* c : ObjectRegistry::Current().componentsInOrder()) {
    GameObject* go = c->gameObject();
    if (!go || go->isPrefab() || !go->activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

}  // namespace engine
