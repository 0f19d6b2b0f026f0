// Object::Instantiate: clones an object hierarchy with its registered fields.

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/scene/scene_types.h"

namespace engine {

namespace {

struct ComponentPair {
  const Component* source;
  Component* clone;
  const ComponentType* type;
};

// Every component must be copyable: checked before anything is created, so
// that a refusal leaves nothing behind.
void CheckCopyable(const GameObject& go, const ComponentRegistry& registry) {
  for (const Component* c : go.components()) {
    if (dynamic_cast<const Transform*>(c)) continue;
    const ComponentType* type = registry.TypeOf(*c);
    if (!type || !type->add) {
      throw std::logic_error("Instantiate: the component " + c->typeName() + " on \"" + go.name() +
                             "\" is not registered for scene files, so it cannot be copied");
    }
  }
  for (const Transform* child : go.transform()->children())
    CheckCopyable(*child->gameObject(), registry);
}

// Creates the clone of `source` and its children: object state, local pose and
// components with their enabled flags. Field values are copied afterwards.
GameObject* CloneTree(const GameObject& source, Transform* parent,
                      const ComponentRegistry& registry, CloneMap& map,
                      std::vector<ComponentPair>& pairs) {
  GameObject* go = GameObject::Create(source.name());
  if (parent) go->transform()->SetParent(parent, false);
  // Before the components, so that an inactive clone's behaviours wait for activation.
  if (!source.activeSelf()) go->SetActive(false);
  go->set_tag(source.tag());
  go->set_layer(source.layer());
  const Transform* st = source.transform();
  Transform* t = go->transform();
  t->set_localPosition(st->localPosition());
  t->set_localRotation(st->localRotation());
  t->set_localScale(st->localScale());
  map[&source] = go;
  map[st] = t;

  const std::vector<Component*> components = source.components();
  for (const Component* c : components) {
    if (dynamic_cast<const Transform*>(c)) continue;
    const ComponentType* type = registry.TypeOf(*c);
    Component* copy = type->add(*go);
    if (auto* flagged = dynamic_cast<const EnabledComponent*>(c))
      static_cast<EnabledComponent*>(copy)->set_enabled(flagged->enabled());
    map[c] = copy;
    pairs.push_back({c, copy, type});
  }
  const std::vector<Transform*> children = st->children();
  for (const Transform* child : children) CloneTree(*child->gameObject(), t, registry, map, pairs);
  return go;
}

}  // namespace

GameObject* Object::Instantiate(GameObject* original, Vector3 position, Quaternion rotation) {
  if (!original) return nullptr;
  if (!IsAlive(original->handle())) ThrowDeadReference(typeid(GameObject).name());
  const ComponentRegistry& registry = ComponentRegistry::Instance();
  CheckCopyable(*original, registry);

  Player& player = Player::Current();
  // Awake and OnEnable of the clone's behaviours wait until every field is set.
  player.BeginBatch();
  GameObject* clone = nullptr;
  try {
    CloneMap map;
    std::vector<ComponentPair> pairs;
    clone = CloneTree(*original, nullptr, registry, map, pairs);
    for (const ComponentPair& p : pairs)
      for (const FieldInfo& f : p.type->fields) f.copy(*p.clone, *p.source);
    // References into the copied hierarchy now point at the clone's own objects.
    for (const ComponentPair& p : pairs)
      for (const FieldInfo& f : p.type->fields)
        if (f.remap) f.remap(*p.clone, map);
    clone->transform()->set_localPosition(position);
    clone->transform()->set_localRotation(rotation);
  } catch (...) {
    if (clone) DestroyImmediate(clone);
    player.EndBatch();
    throw;
  }
  player.EndBatch();
  return clone;
}

}  // namespace engine
