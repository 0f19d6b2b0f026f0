#pragma once
// The state of one run. Each player owns one World: its object registry and a
// typed slot for each module's per-run state (resources, native textures, the
// GUI's skin and draw list, the AR kit's camera and trackers, the live video
// players, ...). A module keeps its state here instead of in a process-wide
// static, so that two runs never see each other's state and tests can build
// worlds freely.
//
// Modules are created on first use and destroyed, newest first, when the
// world goes: after the player has destroyed the scene's objects, so an
// OnDestroy may still reach the module it used.
//
// A module type is default-constructible; one that should exist only as a
// module may keep its constructor private and befriend engine::World.

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/core/object.h"

namespace engine {

class World {
 public:
  World() = default;
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current player's world; throws std::logic_error when no player runs.
  static World& Current();
  static World* CurrentOrNull() { return current_; }

  // Every object of this world.
  ObjectRegistry& objects() { return objects_; }

  // The module of type T (default-constructed on first use).
  template <class T>
  T& module() {
    if (T* found = findModule<T>()) return *found;
    auto slot = std::make_unique<Slot<T>>(std::unique_ptr<T>(new T()));
    T* value = slot->value.get();
    modules_.push_back({TypeKey<T>(), std::move(slot)});
    return *value;
  }

  // The module of type T, or nullptr when none was created in this world.
  template <class T>
  T* findModule() const {
    for (const auto& [key, slot] : modules_) {
      if (key == TypeKey<T>()) return static_cast<Slot<T>*>(slot.get())->value.get();
    }
    return nullptr;
  }

  // The module of type T in the current world; nullptr when no world is
  // current or the module was never created (for tear-down paths).
  template <class T>
  static T* FindCurrent() {
    return current_ ? current_->findModule<T>() : nullptr;
  }

  // Makes `world` (or none) current; the player does this for its run.
  static void SetCurrent(World* world);

 private:
  struct SlotBase {
    virtual ~SlotBase() = default;
  };
  template <class T>
  struct Slot final : SlotBase {
    explicit Slot(std::unique_ptr<T> v) : value(std::move(v)) {}
    std::unique_ptr<T> value;
  };
  template <class T>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }

  // Declared first: the objects outlive every module.
  ObjectRegistry objects_;
  std::vector<std::pair<const void*, std::unique_ptr<SlotBase>>> modules_;
  static inline World* current_ = nullptr;
};

}  // namespace engine
