/*
 * Stores position, rotation and scale relative to the parent and derives world values by walking
 * up parent_ on each call, so a moved parent carries its descendants along with no update step.
 * World setters convert into the parent's space before storing. SetParent changes parent_ and the
 * children_ lists together, since Find walks down one and the conversions walk up the other.
 */
#include "platform/engine/core/transform.h"

#include <algorithm>

#include "platform/engine/core/game_object.h"

namespace engine {

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void Transform::set_position(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  return parent_->rotation() * localRotation_;
}

void Transform::set_rotation(Quaternion q) {
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return Vector3::Scale(parent_->lossyScale(), localScale_);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost ancestor first. With no parent or rotation,
// position 10 and scale 2, world 16 gives (16 - 10) / 2 = 3. An axis of zero scale yields 0
// instead of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
  return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Refuse cycles: a transform cannot become a child of its own descendant.
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;
  // Read before parent_ changes, because these getters walk the old chain.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  gameObject()->RefreshActiveInHierarchy();
  if (worldPositionStays) {
    set_position(worldPos);
    set_rotation(worldRot);
    // World scale 6 under a parent of scale 2 is stored as 3.
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
}

Transform* Transform::Find(std::string_view name) const {
  const size_t slash = name.find('/');
  const std::string_view head = name.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject()->name() == head) {
      if (slash == std::string_view::npos) return child;
      // A failed deeper search moves on to the next sibling, so of two children with the same name
      // the second can still match.
      if (Transform* deeper = child->Find(name.substr(slash + 1))) return deeper;
    }
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  const Quaternion q = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; the world case puts q on the
    // left.
    localRotation_ = localRotation_ * q;
  } else {
    set_rotation(q * rotation());
  }
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
  if (relativeTo == Space::Self) {
    set_position(position() + TransformDirection(translation));
  } else {
    set_position(position() + translation);
  }
}

}  // namespace engine
