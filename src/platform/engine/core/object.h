#pragma once
// Engine objects and the non-owning references to them.
//
// The engine owns every object; code holds raw pointers only for the length of
// a call and keeps `Ref<T>` across frames. A Ref carries a handle with a
// generation, so once its object is destroyed it tests false ("none") and any
// use of it is a checked DeadReferenceError rather than undefined behaviour.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"

namespace engine {

class GameObject;
class Component;

struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  uint32_t world = 0;  // the registry that issued it: a handle never names another run's object
  friend constexpr bool operator==(ObjectHandle a, ObjectHandle b) {
    return a.index == b.index && a.generation == b.generation && a.world == b.world;
  }
};

class DeadReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& name() const { return name_; }
  virtual void set_name(std::string n) { name_ = std::move(n); }
  ObjectHandle handle() const { return handle_; }
  // Creation serial: the engine's find order and message order.
  uint64_t instanceId() const { return serial_; }
  // Readable type name for diagnostics.
  virtual std::string typeName() const;

  // Marks the object for destruction at the end of the current frame's updates.
  // A GameObject takes its components and children with it.
  static void Destroy(Object* obj);
  // Destroys at once; OnDestroy runs inside this call.
  static void DestroyImmediate(Object* obj);
  // Clones a scene object or prefab with its registered fields, children and
  // components, at the given world pose. Awake runs for the clone's behaviours.
  static GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation);
  static GameObject* Instantiate(GameObject* original);

  // Components of type T on objects active in the hierarchy, in creation order.
  template <class T>
  static std::vector<T*> FindObjectsOfType();
  template <class T>
  static T* FindObjectOfType();

  // True while the object lives (not yet destroyed). Deferred destruction keeps
  // it alive until the end of the frame's updates.
  static bool IsAlive(ObjectHandle h);
  static Object* Resolve(ObjectHandle h);

  bool destroyRequested() const { return destroyRequested_; }

 protected:
  // Called by the engine when the object is being destroyed, before memory is
  // released; components use it to send OnDisable/OnDestroy.
  virtual void OnEngineDestroy() {}

 private:
  friend class ObjectRegistry;
  std::string name_;
  ObjectHandle handle_;
  uint64_t serial_ = 0;
  bool destroyRequested_ = false;
  bool destroying_ = false;
};

// Registry of every live object of one world: handle slots with generations.
// It owns the objects; memory is released when an object is destroyed.
class ObjectRegistry {
 public:
  ObjectRegistry();
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  // The current world's registry; throws std::logic_error when no player runs.
  static ObjectRegistry& Current();
  // Inline: every Ref test reads it.
  static ObjectRegistry* CurrentOrNull() { return current_; }
  // Set with the current world (World::SetCurrent).
  static void SetCurrent(ObjectRegistry* registry) { current_ = registry; }

  // Takes ownership; assigns the handle and the creation serial.
  template <class T>
  T* Adopt(std::unique_ptr<T> obj) {
    T* raw = obj.get();
    AdoptImpl(std::unique_ptr<Object>(obj.release()));
    return raw;
  }
  // Inline: the frame loop resolves every behaviour's handle in every pass.
  bool IsAlive(ObjectHandle h) const {
    return h.generation != 0 && h.world == id_ && h.index < slots_.size() &&
           slots_[h.index].generation == h.generation && slots_[h.index].object != nullptr;
  }
  Object* Resolve(ObjectHandle h) const {
    return IsAlive(h) ? slots_[h.index].object.get() : nullptr;
  }
  // Destroys and frees one object (not its dependants; callers handle those).
  void Release(Object* obj);
  // Components in creation order (destroyed ones removed).
  const std::vector<Component*>& componentsInOrder();
  void RegisterComponent(Component* c);
  // Every live object, for tear-down. Snapshot in creation order.
  std::vector<ObjectHandle> AllHandles() const;
  size_t liveCount() const { return live_; }
  // Counts releases, so a pass can tell that no object died since it began.
  uint64_t releaseCount() const { return releases_; }
  // Counts changes of what decides whether a behaviour gets its messages (a
  // behaviour enabled, disabled or started, an object's active-in-hierarchy
  // flag), so the frame loop can keep those flags beside its list and read
  // them only after a change. Counted in the current world's registry: a
  // world's objects change while it runs.
  uint64_t stateChangeCount() const { return stateChanges_; }
  static void NoteStateChange() {
    if (current_) ++current_->stateChanges_;
  }
  static void MarkDestroying(Object* o) { o->destroying_ = true; }
  static bool IsDestroying(const Object* o) { return o->destroying_; }
  static void MarkDestroyRequested(Object* o) { o->destroyRequested_ = true; }
  static void CallEngineDestroy(Object* o) { o->OnEngineDestroy(); }

 private:
  struct Slot {
    std::unique_ptr<Object> object;
    uint32_t generation = 1;
  };
  void AdoptImpl(std::unique_ptr<Object> obj);
  static inline ObjectRegistry* current_ = nullptr;
  uint32_t id_ = 0;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<Component*> components_;
  std::vector<ObjectHandle> componentHandles_;
  bool componentsDirty_ = false;
  uint64_t nextSerial_ = 1;
  uint64_t releases_ = 0;
  uint64_t stateChanges_ = 0;
  size_t live_ = 0;
};

[[noreturn]] void ThrowDeadReference(const char* typeName);

// Non-owning reference that tests false once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) handle_ = static_cast<const Object*>(p)->handle();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.raw()), handle_(o.handle()) {}

  // The engine's object test: exists and not destroyed.
  explicit operator bool() const {
    const ObjectRegistry* registry = ObjectRegistry::CurrentOrNull();
    return ptr_ != nullptr && registry != nullptr && registry->IsAlive(handle_);
  }
  bool alive() const { return static_cast<bool>(*this); }

  // Checked access: a destroyed or empty reference throws DeadReferenceError.
  T* get() const {
    if (!*this) ThrowDeadReference(typeid(T).name());
    return ptr_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  // The pointer if the object lives, else nullptr.
  T* lock() const { return *this ? ptr_ : nullptr; }
  T* raw() const { return ptr_; }
  ObjectHandle handle() const { return handle_; }

  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    return a.lock() == b.lock();
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
  friend bool operator==(const Ref& a, const T* b) { return a.lock() == b; }

 private:
  T* ptr_ = nullptr;
  ObjectHandle handle_;
};

}  // namespace engine
