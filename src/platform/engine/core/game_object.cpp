/*
 * Builds objects, tracks whether they are active in the hierarchy, and turns changes of that state
 * into behaviour messages. SetActive refreshes the cached flags of the whole subtree first and
 * only then sends messages, so a callback sees the new state on related objects. Attach is where a
 * behaviour gets registered and, on an active object, awakened; while the player is in a batch,
 * awakening is handed to DeferAwake instead. The searches go through the registry in creation
 * order and skip prefabs.
 */
#include "platform/engine/core/game_object.h"

#include <algorithm>

#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/player.h"

namespace engine {

// The registry takes ownership of both the object and its transform; the returned pointer does not
// own anything.
GameObject* GameObject::Create(std::string name) {
  Player::Current();  // objects live only while a player runs
  GameObject* go = ObjectRegistry::Current().Adopt(std::make_unique<GameObject>());
  go->set_name(std::move(name));
  Transform* t = ObjectRegistry::Current().Adopt(std::make_unique<Transform>());
  go->transform_ = t;
  go->Attach(t);
  return go;
}

// Caches the combined state: a root counts as having an active parent, and a prefab is inactive
// whatever its own flag says. The parent's cached value must be current, so the refresh goes from
// the top down. It sends no messages.
void GameObject::RefreshActiveInHierarchy() {
  Transform* p = transform_->parent();
  const bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
  const bool active = parentActive && activeSelf_ && !prefab_;
  if (active != activeInHierarchy_) ObjectRegistry::NoteStateChange();
  activeInHierarchy_ = active;
  for (Transform* child : transform_->children()) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::MarkPrefab() {
  prefab_ = true;
  for (Transform* child : transform_->children()) child->gameObject()->MarkPrefab();
  // Runs after the children are marked, so the flags below are computed with their prefab mark
  // set.
  RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Recorded before any message goes out, so it precedes records made by the callbacks. It covers
  // a change of the object's own flag even if an inactive parent keeps the object inactive.
  if (!prefab_ && !Player::Current().inBatch() && Trace::enabled())
    Trace::Emit("active", {{"path", hierarchyPath()}, {"value", value}});
  const bool was = activeInHierarchy();
  activeSelf_ = value;
  RefreshActiveInHierarchy();
  const bool now = activeInHierarchy();
  // Below an inactive parent both values are false, so only the object's own flag changes and no
  // message is sent.
  if (was != now) PropagateActivation(now, true);
}

std::string GameObject::hierarchyPath() const {
  // Names are gathered from the object up to its root and joined in reverse: Hand, Arm, Body gives
  // "Body/Arm/Hand".
  std::vector<const std::string*> names{&name()};
  for (const Transform* p = transform_->parent(); p; p = p->parent())
    names.push_back(&p->gameObject()->name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

// The root is exempt from the check on its own flag because SetActive(false) has already cleared
// it; otherwise deactivation would stop here and send nothing.
void GameObject::PropagateActivation(bool becameActive, bool isRoot) {
  // Objects below an inactive child do not change state.
  if (!isRoot && !activeSelf_) return;
  Player& player = Player::Current();
  // A copy, because a callback may attach components and change components_. One attached
  // meanwhile is not visited here; Attach awakens it.
  const std::vector<Component*> snapshot = components_;
  const ObjectHandle self = handle();
  for (Component* c : snapshot) {
    const ObjectHandle ch = c->handle();
    if (!IsAlive(ch)) continue;
    auto* b = dynamic_cast<MonoBehaviour*>(c);
    if (!b) continue;
    if (becameActive) {
      // A behaviour whose object was never active gets its awake now, even if it is disabled. One
      // already awake is only enabled again, and only if its flag is set.
      if (!b->awakeCalled()) {
        if (player.inBatch())
          player.DeferAwake(b);
        else
          b->EngineAwake();
      } else if (b->enabled()) {
        b->EngineEnable();
      }
    } else {
      b->EngineDisable();
      // Done for disabled behaviours too, since clearing the enabled flag leaves their coroutines
      // running.
      player.StopRoutinesOf(b);
    }
    // The callback may have destroyed this object, after which its members must not be touched.
    if (!IsAlive(self)) return;
  }
  const std::vector<Transform*> children = transform_->children();
  for (Transform* child : children) {
    if (IsAlive(child->handle())) child->gameObject()->PropagateActivation(becameActive, false);
  }
}

void GameObject::Attach(Component* c, unsigned messages) {
  // Set before anything else, so the registration and the awake callback can reach the object
  // through the component.
  c->gameObject_ = this;
  components_.push_back(c);
  ObjectRegistry::Current().RegisterComponent(c);
  if (auto* b = dynamic_cast<MonoBehaviour*>(c)) {
    Player& player = Player::Current();
    player.RegisterBehaviour(b, messages);
    // On an inactive object the awake waits until PropagateActivation finds the behaviour not yet
    // awake.
    if (activeInHierarchy()) {
      if (player.inBatch())
        player.DeferAwake(b);
      else
        b->EngineAwake();
    }
  }
}

void GameObject::DetachDestroyed(Component* c) {
  components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
}

void GameObject::OnEngineDestroy() {}

// A plain name matches at any depth. A path such as "Body/Arm/Hand" needs a root called "Body" and
// looks up "Arm/Hand" below it. Inactive objects are not returned.
GameObject* GameObject::Find(std::string_view name) {
  if (!name.empty() && name.front() == '/') name.remove_prefix(1);
  const size_t slash = name.find('/');
  for (GameObject* go : AllSceneObjects()) {
    if (!go->activeInHierarchy()) continue;
    if (slash == std::string_view::npos) {
      if (go->name() == name) return go;
    } else if (!go->transform()->parent() && go->name() == name.substr(0, slash)) {
      Transform* t = go->transform()->Find(name.substr(slash + 1));
      // If the path fails under this root, the loop goes on to later roots of the same name.
      if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
  }
  return nullptr;
}

GameObject* GameObject::FindGameObjectWithTag(std::string_view tag) {
  for (GameObject* go : AllSceneObjects())
    if (go->activeInHierarchy() && go->tag() == tag) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : AllSceneObjects())
    if (go->activeInHierarchy() && go->tag() == tag) out.push_back(go);
  return out;
}

// Includes inactive objects, which the callers filter out. Each call scans all registered
// components and builds a new list, so its cost grows with the scene.
std::vector<GameObject*> GameObject::AllSceneObjects() {
  // Transforms are created with their objects, so the component order gives
  // the objects in creation order.
  std::vector<GameObject*> out;
  for (Component* c : ObjectRegistry::Current().componentsInOrder()) {
    if (auto* t = dynamic_cast<Transform*>(c)) {
      GameObject* go = t->gameObject();
      if (go && !go->isPrefab()) out.push_back(go);
    }
  }
  return out;
}

}  // namespace engine
