#pragma once
// Persistent listeners: the wiring of a user-interface event to operations,
// stored in the scene file beside the control's fields,
//
//   "onClick": [{"target": "Canvas/Menu", "component": "SceneMenuController",
//                "method": "ShowContent", "argument": 2}]
//
// `target` is an object path (or {"prefab": name}), `component` a registered
// component type that the object has, `method` an operation that the type
// registered (ComponentRegistry::Builder::Method), and `argument` the value
// passed: absent, a bool, a number, a string or an object reference, of the
// operation's parameter type. A listener of a bool event (a Toggle's
// onValueChanged) may leave out the argument of a bool operation: it then
// receives the event's value. Every mistake is a FieldError with its place.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/core/component.h"
#include "platform/engine/scene/scene_types.h"

namespace engine {

struct PersistentCall {
  Ref<Component> target;
  std::string targetPath;  // as written
  std::string componentName;
  std::string methodName;
  CallArgKind parameter = CallArgKind::None;
  std::function<void(Component&, const CallArgument&)> invoke;
  CallArgument argument;  // kind None: none written
  bool dynamic = false;   // takes the event's value

  // Calls the operation; `eventValue` is the value of a bool event. Returns
  // what ran, for the trace: {"target", "method" ("Type.Name"), "argument"},
  // with "skipped" and the reason when the target is gone.
  nlohmann::json Invoke(std::optional<bool> eventValue = std::nullopt) const;
};

// A listener of a bool event: the same, but a bool operation may take the
// event's value.
struct PersistentBoolCall : PersistentCall {};

namespace detail {
void ReadPersistentCall(const nlohmann::json& j, PersistentCall& call, LoadContext& ctx,
                        bool boolEvent);
}

template <>
struct FieldCodec<PersistentCall> {
  static std::string TypeName() { return "listener"; }
  static void Read(const nlohmann::json& j, PersistentCall& v, LoadContext& ctx) {
    detail::ReadPersistentCall(j, v, ctx, false);
  }
};

template <>
struct FieldCodec<PersistentBoolCall> {
  static std::string TypeName() { return "listener"; }
  static void Read(const nlohmann::json& j, PersistentBoolCall& v, LoadContext& ctx) {
    detail::ReadPersistentCall(j, v, ctx, true);
  }
};

// Instantiate re-points a listener at the clone's own objects.
template <class C>
struct FieldRemap<C, std::enable_if_t<std::is_base_of_v<PersistentCall, C>>> {
  static constexpr bool active = true;
  static void Apply(C& v, const CloneMap& map) {
    if (Component* t = v.target.lock()) {
      auto it = map.find(static_cast<const Object*>(t));
      if (it != map.end()) v.target = dynamic_cast<Component*>(it->second);
    }
    if (Object* o = v.argument.objectValue.lock()) {
      auto it = map.find(o);
      if (it != map.end()) v.argument.objectValue = it->second;
    }
  }
};

}  // namespace engine
