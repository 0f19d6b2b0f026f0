#pragma once
// The state of one run. Each player owns one World; a platform module keeps
// its per-run state (its device, its live players, its event system) as a
// module of the current world instead of in a process-wide static, so that
// two runs never see each other's state and tests can build worlds freely.
//
// Modules are created on first use and destroyed, newest first, when the
// world goes: after the player has destroyed the scene's objects, so an
// OnDestroy may still reach the module it used.

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class World {
 public:
  World() = default;
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current player's world; throws std::logic_error when no player runs.
  static World& Current();
  static World* CurrentOrNull();

  // The module of type T (default-constructed on first use).
  template <class T>
  T& module() {
    if (T* found = findModule<T>()) return *found;
    auto slot = std::make_unique<Slot<T>>();
    T* value = &slot->value;
    modules_.push_back({TypeKey<T>(), std::move(slot)});
    return *value;
  }

  // The module of type T, or nullptr when none was created in this world.
  template <class T>
  T* findModule() const {
    for (const auto& [key, slot] : modules_) {
      if (key == TypeKey<T>()) return &static_cast<Slot<T>*>(slot.get())->value;
    }
    return nullptr;
  }

 private:
  struct SlotBase {
    virtual ~SlotBase() = default;
  };
  template <class T>
  struct Slot final : SlotBase {
    T value;
  };
  template <class T>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }

  std::vector<std::pair<const void*, std::unique_ptr<SlotBase>>> modules_;
};

}  // namespace engine
