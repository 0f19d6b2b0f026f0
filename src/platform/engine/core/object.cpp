/*
 * Implements object identity and ownership. The registry keeps each object in a slot and issues a
 * handle of slot index, generation and registry id, and a lookup succeeds only when all three
 * still match. Destroy and DestroyImmediate pass live objects to the current player, and Release
 * finally frees the memory. Components are also listed separately, with removal of dead entries
 * put off until the list is next needed.
 */
#include "platform/engine/core/object.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/engine/core/component.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"

namespace engine {

Object::Object() = default;
Object::~Object() = default;

std::string Object::typeName() const {
  int status = 0;
  const char* mangled = typeid(*this).name();
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = (status == 0 && demangled) ? demangled : mangled;
  // The demangler allocates its result with malloc, so it is released with free, which accepts
  // null after a failure.
  std::free(demangled);
  return out;
}

void Object::Destroy(Object* obj) {
  if (!obj || !IsAlive(obj->handle())) return;
  Player::Current().QueueDestroy(obj);
}

void Object::DestroyImmediate(Object* obj) {
  if (!obj || !IsAlive(obj->handle())) return;
  Player::Current().DestroyNow(obj);
}

GameObject* Object::Instantiate(GameObject* original) {
  if (!original) return nullptr;
  Transform* t = original->transform();
  return Instantiate(original, t->position(), t->rotation());
}

bool Object::IsAlive(ObjectHandle h) {
  const ObjectRegistry* registry = ObjectRegistry::CurrentOrNull();
  return registry && registry->IsAlive(h);
}
Object* Object::Resolve(ObjectHandle h) {
  const ObjectRegistry* registry = ObjectRegistry::CurrentOrNull();
  return registry ? registry->Resolve(h) : nullptr;
}

void ThrowDeadReference(const char* typeName) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : typeName;
  std::free(demangled);
  throw DeadReferenceError("use of a reference to a " + name +
                           " that is none or has been destroyed");
}

// --- registry ---

namespace {
// Ids start at 1, so a default handle, whose world is 0, matches no registry from the start.
uint32_t g_nextRegistryId = 1;
}  // namespace

ObjectRegistry::ObjectRegistry() : id_(g_nextRegistryId++) {}

ObjectRegistry& ObjectRegistry::Current() {
  if (!current_) throw std::logic_error("no engine player is running");
  return *current_;
}

void ObjectRegistry::AdoptImpl(std::unique_ptr<Object> obj) {
  uint32_t index;
  if (!free_.empty()) {
    // The most recently freed slot is reused first, so slot order says nothing about age; the
    // serial records creation order.
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  obj->handle_ = ObjectHandle{index, slot.generation, id_};
  obj->serial_ = nextSerial_++;
  slot.object = std::move(obj);
  ++live_;
}

void ObjectRegistry::Release(Object* obj) {
  if (!obj || !IsAlive(obj->handle_)) return;
  Slot& slot = slots_[obj->handle_.index];
  std::unique_ptr<Object> owned = std::move(slot.object);
  // Raising the generation makes old handles stale: after slot 3 is released at generation 1, its
  // next object gets generation 2 and the old handle no longer matches. A wrap to 0 is skipped
  // because 0 means no object.
  if (++slot.generation == 0) slot.generation = 1;
  free_.push_back(obj->handle_.index);
  --live_;
  ++releases_;
  // This cast needs the object intact, so it comes before the reset.
  if (dynamic_cast<Component*>(obj)) componentsDirty_ = true;
  // The object is already dead for every Ref while its destructor runs.
  owned.reset();
}

void ObjectRegistry::RegisterComponent(Component* c) {
  if (componentsDirty_) componentsInOrder();
  components_.push_back(c);
  componentHandles_.push_back(c->handle());
}

// Returns the registry's own vector, so registering a component while walking it can invalidate
// the iteration.
const std::vector<Component*>& ObjectRegistry::componentsInOrder() {
  if (componentsDirty_) {
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
      // Dead entries are recognised by handle, without touching their dangling pointers. Survivors
      // shift down in order: A, dead B, C becomes A, C.
      if (IsAlive(componentHandles_[r])) {
        components_[w] = components_[r];
        componentHandles_[w] = componentHandles_[r];
        ++w;
      }
    }
    components_.resize(w);
    componentHandles_.resize(w);
    componentsDirty_ = false;
  }
  return components_;
}

std::vector<ObjectHandle> ObjectRegistry::AllHandles() const {
  std::vector<std::pair<uint64_t, ObjectHandle>> live;
  for (const Slot& s : slots_)
    if (s.object) live.emplace_back(s.object->instanceId(), s.object->handle());
  // Reused slots can hold newer objects than the slots after them, so the snapshot is sorted by
  // serial.
  std::sort(live.begin(), live.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ObjectHandle> out;
  out.reserve(live.size());
  for (auto& p : live) out.push_back(p.second);
  return out;
}

}  // namespace engine
