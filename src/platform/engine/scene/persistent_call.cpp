/*
 * Turns a listener's JSON into a PersistentCall in two stages, and later runs it.
 * ReadPersistentCall checks the keys, the operation and the argument at once against the component
 * registry, but leaves finding the target to a deferred step. Faults are thrown as FieldErrors
 * whose place grows on the way out, as "/argument" is put before an inner place. Invoke then locks
 * the target and passes the stored argument, or the event's own value, to the operation.
 */
#include "platform/engine/scene/persistent_call.h"

#include "platform/engine/core/game_object.h"

namespace engine {

namespace {

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Reads a required string key of the listener; errors name the key.
std::string ReadKey(const nlohmann::json& j, const char* key, const char* what) {
  // Must come before j[key]: on a const json, operator[] requires the key to exist.
  if (!j.contains(key))
    throw FieldError(std::string("a listener needs \"") + key + "\" (" + what + ")");
  const nlohmann::json& v = j[key];
  if (!v.is_string() || v.get<std::string>().empty())
    throw FieldError(std::string("expected ") + what + " as a non-empty string",
                     std::string("/") + key);
  return v.get<std::string>();
}

// Adds a place below the value to the errors of the deferred steps, so that a
// reference that names nothing points at the listener's key.
class PlacedContext final : public LoadContext {
 public:
  // Keeps a reference to the outer context, so it must not outlive it; the place is copied.
  PlacedContext(LoadContext& outer, std::string where) : outer_(outer), where_(std::move(where)) {}
  GameObject* ResolveObject(const nlohmann::json& ref) override {
    return outer_.ResolveObject(ref);
  }
  Object* ResolveAsset(const std::string& path) override { return outer_.ResolveAsset(path); }
  void Defer(std::function<void()> step) override {
    // Captures copies and not `this`, because the PlacedContext is a local that may be gone when
    // the step runs.
    outer_.Defer([step = std::move(step), where = where_] {
      try {
        step();
      } catch (const FieldError& e) {
        throw FieldError(e.what(), where + e.where());
      }
    });
  }
  LoadContext& Root() override { return outer_.Root(); }
  void PushIndex(size_t i) override { outer_.PushIndex(i); }
  void PopIndex() override { outer_.PopIndex(); }

 private:
  LoadContext& outer_;
  std::string where_;
};

}  // namespace

namespace detail {

void ReadPersistentCall(const nlohmann::json& j, PersistentCall& call, LoadContext& ctx,
                        bool boolEvent) {
  Expect(j.is_object(),
         "a listener {\"target\": path, \"component\": type, \"method\": name[, \"argument\": "
         "value]}");
  // A misspelt key such as "argumnt" is refused here; otherwise it would pass for an argument left
  // out.
  for (const auto& item : j.items()) {
    const std::string& k = item.key();
    if (k != "target" && k != "component" && k != "method" && k != "argument") {
      throw FieldError(
          "unknown key \"" + k + "\" of a listener (keys: target, component, method, argument)",
          "/" + k);
    }
  }
  const std::string targetPath = ReadKey(j, "target", "the target object's path");
  const std::string componentName = ReadKey(j, "component", "a component type");
  const std::string methodName = ReadKey(j, "method", "an operation's name");

  const ComponentType* type = ComponentRegistry::Instance().Find(componentName);
  if (!type) throw FieldError("unknown component type \"" + componentName + "\"", "/component");
  const MethodInfo* method = type->FindMethod(methodName);
  if (!method) {
    std::vector<std::string> names;
    for (const MethodInfo& m : type->methods) names.push_back(m.name);
    throw FieldError(componentName + " has no operation \"" + methodName +
                         "\" that a scene can call" +
                         (names.empty() ? " (it has none)" : " (it has " + Join(names) + ")"),
                     "/method");
  }

  // Drops whatever the call held before, so that no old argument or dynamic flag survives a second
  // read.
  call = PersistentCall();
  call.targetPath = targetPath;
  call.componentName = componentName;
  call.methodName = methodName;
  call.parameter = method->parameter;
  call.invoke = method->invoke;

  const std::string signature = componentName + "." + methodName;
  if (!j.contains("argument")) {
    if (method->parameter == CallArgKind::None) {
      // nothing to pass
    } else if (boolEvent && method->parameter == CallArgKind::Bool) {
      // argument.kind is left alone here; Invoke sets it to Bool on its own copy once the event's
      // value is known.
      call.dynamic = true;
    } else {
      throw FieldError(signature + " takes " +
                       (method->parameter == CallArgKind::Object
                            ? method->objectTypeName
                            : std::string("a ") + CallArgKindName(method->parameter)) +
                       " argument; the listener gives none");
    }
  } else {
    const nlohmann::json& a = j["argument"];
    CallArgument& arg = call.argument;
    // Throws every time, so the conversions after a failed check are not reached.
    auto wrong = [&](const std::string& expected) {
      throw FieldError(signature + " takes " + expected, "/argument");
    };
    switch (method->parameter) {
      case CallArgKind::None:
        wrong("no argument");
        break;
      case CallArgKind::Bool:
        if (!a.is_boolean()) wrong("a bool argument");
        arg.boolValue = a.get<bool>();
        break;
      case CallArgKind::Int:
        // 2.0 is refused as well, since the parser stores it as a floating-point number;
        // 3000000000 passes this check and is left to ReadInt.
        if (!a.is_number_integer()) wrong("an int argument (a whole number)");
        try {
          arg.intValue = ReadInt(a);
        } catch (const FieldError&) {
          wrong("an int argument that fits in 32 bits");
        }
        break;
      case CallArgKind::Float:
        // Whole numbers pass too: 2 is accepted for a float.
        if (!a.is_number()) wrong("a float argument (a number)");
        try {
          arg.floatValue = ReadFloat(a);
        } catch (const FieldError&) {
          wrong("a float argument within the float range");
        }
        break;
      case CallArgKind::String:
        if (!a.is_string()) wrong("a string argument");
        arg.stringValue = a.get<std::string>();
        break;
      case CallArgKind::Object:
        if (!a.is_string() && !a.is_object())
          wrong("an argument of type " + method->objectTypeName);
        arg.objectText = a.is_string() ? a.get<std::string>() : a.dump();
        try {
          // Faults found now are given their place by the catch below, those of steps that
          // readObject defers by PlacedContext.
          PlacedContext placed(ctx, "/argument");
          method->readObject(a, arg.objectValue, placed);
        } catch (const FieldError& e) {
          throw FieldError(e.what(), "/argument" + e.where());
        }
        break;
    }
    arg.kind = method->parameter;
  }

  // The target resolves once every object of the file exists.
  PersistentCall* out = &call;
  // The step keeps the root context because `ctx` may be a short-lived wrapper such as
  // PlacedContext.
  LoadContext* root = &ctx.Root();
  bool (*isA)(Component*) = type->isA;
  const nlohmann::json ref = j["target"];
  // The JSON and names are copied, but `out` and `root` are bare pointers: the call must stay at
  // its address until the step has run, so growing a vector that holds it by value in between
  // would leave `out` dangling.
  ctx.Defer([out, root, isA, ref, componentName, targetPath] {
    GameObject* go = nullptr;
    try {
      go = root->ResolveObject(ref);
    } catch (const FieldError& e) {
      throw FieldError(e.what(), "/target");
    }
    Component* c = FindComponentOn(go, typeid(Component), isA);
    if (!c) {
      throw FieldError("the object \"" + targetPath + "\" has no " + componentName + " component",
                       "/target");
    }
    out->target = c;
  });
}

}  // namespace detail

nlohmann::json PersistentCall::Invoke(std::optional<bool> eventValue) const {
  nlohmann::json record = {{"target", targetPath}, {"method", componentName + "." + methodName}};
  // Works on a copy, so an event's value lasts for this call only: a dynamic listener given true
  // passes true now and can pass false next time.
  CallArgument arg = argument;
  if (dynamic && eventValue) {
    arg.kind = CallArgKind::Bool;
    arg.boolValue = *eventValue;
  }
  // Recorded before the target is locked, so that a skipped call still shows its argument.
  record["argument"] = arg.ToJson();
  Component* c = target.lock();
  if (!c) {
    record["skipped"] = "the target is destroyed";
    return record;
  }
  // An exception from the operation passes to the caller, and the record is then lost.
  invoke(*c, arg);
  return record;
}

}  // namespace engine
