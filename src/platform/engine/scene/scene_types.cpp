/*
 * Holds the process-wide table of component types and the lookups that turn a name or C++ type
 * into its registration. Register goes through Put, which hands back the entry that the builder
 * then fills; later lookups scan those entries in registration order and give nullptr for no
 * match. Beside the table are helpers for reading floats, finding components and showing call
 * arguments.
 */
#include "platform/engine/scene/scene_types.h"

#include <cmath>
#include <limits>

namespace engine {

// The first match wins, and Inherit appends without checking names, so a base field inherited
// earlier hides a later one of the same name. The pointer goes stale when the type is registered
// again.
const FieldInfo* ComponentType::FindField(std::string_view field) const {
  for (const FieldInfo& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view method) const {
  for (const MethodInfo& m : methods)
    if (m.name == method) return &m;
  return nullptr;
}

const char* CallArgKindName(CallArgKind kind) {
  switch (kind) {
    case CallArgKind::None:
      return "no argument";
    case CallArgKind::Bool:
      return "bool";
    case CallArgKind::Int:
      return "int";
    case CallArgKind::Float:
      return "float";
    case CallArgKind::String:
      return "string";
    case CallArgKind::Object:
      return "object reference";
  }
  return "?";
}

nlohmann::json CallArgument::ToJson() const {
  switch (kind) {
    case CallArgKind::None:
      return nullptr;
    case CallArgKind::Bool:
      return boolValue;
    case CallArgKind::Int:
      return intValue;
    case CallArgKind::Float:
      return floatValue;
    case CallArgKind::String:
      return stringValue;
    // Shows the reference as written, so a trace does not depend on the object still existing.
    case CallArgKind::Object:
      return objectText;
  }
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

ComponentType& ComponentRegistry::Put(std::string name, std::type_index type) {
  for (auto& t : types_) {
    if (t->name == name) {
      // Re-registration replaces the fields, so that registering twice is harmless.
      t->type = type;
      t->fields.clear();
      t->methods.clear();
      t->resources.clear();
      t->expectations.clear();
      return *t;
    }
  }
  // Each entry has its own allocation, so references held by builders survive growth of types_.
  auto t = std::make_unique<ComponentType>();
  t->name = std::move(name);
  t->type = type;
  types_.push_back(std::move(t));
  return *types_.back();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  for (const auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

// Matches the exact type only: a derived class that is not registered itself yields nullptr, even
// if its base is.
const ComponentType* ComponentRegistry::FindByType(std::type_index type) const {
  for (const auto& t : types_)
    if (t->type == type) return t.get();
  return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  out.reserve(types_.size());
  for (const auto& t : types_) out.push_back(t->name);
  return out;
}

namespace detail {

float ReadFloat(const nlohmann::json& j) {
  Expect(j.is_number(), "a number");
  double d = j.get<double>();
  // Checked before the cast, because narrowing an out-of-range double is undefined: 1e39 is
  // refused, while 1e-50 passes and becomes 0.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    throw FieldError("expected a number within the float range");
  }
  return static_cast<float>(d);
}

Component* FindComponentOn(GameObject* go, const std::type_info& /*type*/,
                           bool (*test)(Component*)) {
  if (!go) return nullptr;
  if (Component* t = go->transform(); t && test(t)) return t;
  for (Component* c : go->components())
    if (c && test(c)) return c;
  return nullptr;
}

}  // namespace detail
}  // namespace engine
