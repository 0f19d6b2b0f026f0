/*
 * Component calls are forwarded to the object the component is attached to; without one, reads
 * give null or an empty string and set_name does nothing. A flag change runs from set_enabled to
 * OnEnabledFlagChanged, which Behaviour narrows to OnEnabledChanged while its object is active.
 */
#include "platform/engine/core/component.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/transform.h"

namespace engine {

namespace {
// Static storage, because name() and tag() return references that must outlive the call.
const std::string kEmpty;
}

Transform* Component::transform() const {
  return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
  return gameObject_ ? gameObject_->name() : kEmpty;
}

void Component::set_name(std::string n) {
  if (gameObject_) gameObject_->set_name(std::move(n));
}

const std::string& Component::tag() const {
  return gameObject_ ? gameObject_->tag() : kEmpty;
}

void Component::OnEngineDestroy() {}

void EnabledComponent::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  OnEnabledFlagChanged();
}

void Behaviour::OnEnabledFlagChanged() {
  // Noted even when the object is inactive, since BehaviourLists compares the registry's count to
  // decide whether its kept run flags are stale.
  ObjectRegistry::NoteStateChange();
  if (gameObject() && gameObject()->activeInHierarchy()) OnEnabledChanged();
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled() && gameObject() && gameObject()->activeInHierarchy();
}

}  // namespace engine
