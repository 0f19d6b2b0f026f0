#pragma once
// Registration of component types and their scene fields, for scene files and
// Instantiate. Each type registers its fields in declared order:
//
//   ComponentRegistry::Instance().Register<TargetVideoSurface>("TargetVideoSurface")
//       .Field("videoPath", &TargetVideoSurface::videoPath)
//       .Field("playWhenFound", &TargetVideoSurface::playWhenFound);
//
// A field's C++ type decides how its JSON value is read (FieldCodec, in
// scene_fields.h): bool, int, float, std::string, Vector2, Vector3, Color,
// Rect, Quaternion (Euler degrees), enums (as integers), Ref<GameObject> and
// Ref<component> (object path), Ref<asset> (resource path), and std::vector of
// these. Registering a derived type after its base can inherit the base's
// fields with Inherit<Base>().
//
// State behind accessors is registered with Property<V>(name, getter, setter)
// (member functions or callables taking the component), for instance
//   .Property<bool>("enabled", &Renderer::enabled, &Renderer::set_enabled)
// and a string field that names a video file under the project's videos/
// folder with VideoField(name, member): such a name may not reach outside the
// folder, and `arviewer check` requires the file to exist.
//
// Beside its fields a type registers the operations that a scene's
// user-interface events may call by name (persistent listeners, see
// persistent_call.h): public member functions taking nothing, a bool, an int,
// a float, a string or a pointer to an engine object,
//
//   .Method("ShowContent", &SceneMenuController::ShowContent)
//   .Method("PlayClickSound", &SceneMenuController::PlayClickSound)
//
// What `arviewer check` asks of a scene beyond its syntax is registered too:
//   .Required()                      the field just registered must be set (error)
//   .LoadsResource<Texture2D>(path)  the type loads this resource by fixed name (error)
//   .Expects(check)                  a documented expectation (warning): check(const T&)
//                                    returns what is amiss, or "" when all is well

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/component.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/resources/resources.h"
#include "platform/engine/scene/scene_fields.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::string typeName;  // for messages ("float", "string", "object reference")
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<void(Component&, const Component&)> copy;
  // After a whole hierarchy is copied: references into it are re-pointed at
  // the clone's objects. May be empty (nothing to re-point).
  std::function<void(Component&, const CloneMap&)> remap;
  // A string naming a file under the project's videos/ folder.
  bool video = false;
  // Must be set in the scene (`arviewer check`): isSet tells whether it is.
  bool required = false;
  std::function<bool(const Component&)> isSet;
};

// A resource that a component type loads by a fixed path, not from a field.
struct FixedResource {
  std::string path;               // under resources/, without extension
  std::string kind;               // for messages ("texture", "font", "GUI skin", "text")
  std::function<bool()> present;  // loads it: true when there is one of the type
};

// The argument of a call from a scene's user-interface event.
enum class CallArgKind { None, Bool, Int, Float, String, Object };
const char* CallArgKindName(CallArgKind kind);  // "no argument", "bool", "int", ...

struct CallArgument {
  CallArgKind kind = CallArgKind::None;
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
  Ref<Object> objectValue;
  std::string objectText;  // the reference as the file wrote it (for traces)
  // The argument as a trace shows it: null for none.
  nlohmann::json ToJson() const;
};

// An operation of a component type that scenes may call by name.
struct MethodInfo {
  std::string name;
  CallArgKind parameter = CallArgKind::None;
  // For an object parameter: the engine type it takes (for messages), and how
  // a written reference is read (a path for scene objects and components, a
  // resource path for assets; may defer).
  std::string objectTypeName;
  std::function<void(const nlohmann::json&, Ref<Object>&, LoadContext&)> readObject;
  // Calls it; the argument's kind is the parameter's.
  std::function<void(Component&, const CallArgument&)> invoke;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<Component*(GameObject&)> add;
  // True for a component of this type or a type derived from it.
  bool (*isA)(Component*) = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<FixedResource> resources;
  // Documented expectations; each returns what is amiss ("" when nothing).
  std::vector<std::function<std::string(const Component&)>> expectations;
  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  class Builder {
   public:
    Builder(ComponentRegistry& r, ComponentType& t) : registry_(r), type_(t) {}
    template <class F>
    Builder& Field(std::string name, F T::*member);
    // State behind accessors: getter(const T&) -> V, setter(T&, V).
    template <class V, class G, class S>
    Builder& Property(std::string name, G getter, S setter);
    // A string field naming a video file under the project's videos/ folder.
    Builder& VideoField(std::string name, std::string T::*member);
    template <class Base>
    Builder& Inherit();
    // An operation that scenes may call: void T::fn() or void T::fn(A), A one
    // of bool, int, float, std::string (or const&), or a pointer to an engine
    // object type.
    template <class R>
    Builder& Method(std::string name, R (T::*fn)());
    template <class R, class A>
    Builder& Method(std::string name, R (T::*fn)(A));
    // The field registered last must be set in the scene.
    Builder& Required() {
      if (!type_.fields.empty()) type_.fields.back().required = true;
      return *this;
    }
    template <class A>
    Builder& LoadsResource(std::string path, std::string kind);
    template <class Check>
    Builder& Expects(Check check) {
      type_.expectations.push_back(
          [check](const Component& c) -> std::string { return check(static_cast<const T&>(c)); });
      return *this;
    }

   private:
    ComponentRegistry& registry_;
    ComponentType& type_;
  };

  // Registers (or re-registers, replacing the fields) a type under a name.
  template <class T>
  Builder<T> Register(std::string name) {
    ComponentType& t = Put(std::move(name), typeid(T));
    t.isA = &detail::IsA<T>;
    if constexpr (!std::is_abstract_v<T>) {
      t.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    } else {
      t.add = nullptr;
    }
    return Builder<T>(*this, t);
  }
  const ComponentType* Find(std::string_view name) const;
  const ComponentType* FindByType(std::type_index type) const;
  // The registered type of a component (its dynamic type), or nullptr.
  const ComponentType* TypeOf(const Component& c) const { return FindByType(typeid(c)); }
  std::vector<std::string> Names() const;

 private:
  ComponentType& Put(std::string name, std::type_index type);
  std::vector<std::unique_ptr<ComponentType>> types_;
};

}  // namespace engine

namespace engine {

template <class T>
template <class F>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Field(std::string name,
                                                                    F T::*member) {
  FieldInfo f;
  f.name = std::move(name);
  f.typeName = FieldCodec<F>::TypeName();
  f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
    FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
  };
  f.copy = [member](Component& dst, const Component& src) {
    static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
  };
  f.isSet = [member](const Component& c) { return FieldIsSet(static_cast<const T&>(c).*member); };
  if constexpr (FieldRemap<F>::active) {
    f.remap = [member](Component& c, const CloneMap& map) {
      FieldRemap<F>::Apply(static_cast<T&>(c).*member, map);
    };
  }
  type_.fields.push_back(std::move(f));
  return *this;
}

namespace detail {
// Wraps the loader's context while a property is read into a temporary: the
// setter runs once the value is complete, after the deferred steps that fill it.
class PropertyContext final : public LoadContext {
 public:
  PropertyContext(LoadContext& outer, std::function<void()> apply)
      : outer_(outer), apply_(std::move(apply)), pending_(std::make_shared<int>(0)) {}
  GameObject* ResolveObject(const nlohmann::json& ref) override {
    return outer_.ResolveObject(ref);
  }
  Object* ResolveAsset(const std::string& path) override { return outer_.ResolveAsset(path); }
  void Defer(std::function<void()> step) override {
    ++*pending_;
    outer_.Defer([step = std::move(step), apply = apply_, pending = pending_] {
      step();
      if (--*pending == 0) apply();
    });
  }
  LoadContext& Root() override { return outer_.Root(); }
  void PushIndex(size_t i) override { outer_.PushIndex(i); }
  void PopIndex() override { outer_.PopIndex(); }
  bool deferred() const { return *pending_ > 0; }

 private:
  LoadContext& outer_;
  std::function<void()> apply_;
  std::shared_ptr<int> pending_;
};
}  // namespace detail

template <class T>
template <class V, class G, class S>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Property(std::string name, G getter,
                                                                       S setter) {
  FieldInfo f;
  f.name = std::move(name);
  f.typeName = FieldCodec<V>::TypeName();
  f.read = [getter, setter](Component& c, const nlohmann::json& j, LoadContext& ctx) {
    T* self = &static_cast<T&>(c);
    auto value = std::make_shared<V>(std::invoke(getter, std::as_const(*self)));
    detail::PropertyContext pctx(ctx,
                                 [self, value, setter] { std::invoke(setter, *self, *value); });
    FieldCodec<V>::Read(j, *value, pctx);
    if (!pctx.deferred()) std::invoke(setter, *self, *value);
  };
  f.copy = [getter, setter](Component& dst, const Component& src) {
    std::invoke(setter, static_cast<T&>(dst), V(std::invoke(getter, static_cast<const T&>(src))));
  };
  f.isSet = [getter](const Component& c) {
    return FieldIsSet(V(std::invoke(getter, static_cast<const T&>(c))));
  };
  if constexpr (FieldRemap<V>::active) {
    f.remap = [getter, setter](Component& c, const CloneMap& map) {
      T& self = static_cast<T&>(c);
      V value(std::invoke(getter, std::as_const(self)));
      FieldRemap<V>::Apply(value, map);
      std::invoke(setter, self, std::move(value));
    };
  }
  type_.fields.push_back(std::move(f));
  return *this;
}

template <class T>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::VideoField(std::string name,
                                                                         std::string T::*member) {
  Field(std::move(name), member);
  type_.fields.back().video = true;
  return *this;
}

template <class T>
template <class Base>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Inherit() {
  const ComponentType* base = registry_.FindByType(typeid(Base));
  if (base) {
    for (const FieldInfo& f : base->fields) type_.fields.push_back(f);
    for (const MethodInfo& m : base->methods) type_.methods.push_back(m);
    for (const FixedResource& r : base->resources) type_.resources.push_back(r);
    for (const auto& e : base->expectations) type_.expectations.push_back(e);
  }
  return *this;
}

namespace detail {
template <class A>
struct CallParameter {
  using Plain = std::remove_cv_t<std::remove_reference_t<A>>;
  static constexpr bool isObject =
      std::is_pointer_v<Plain> && std::is_base_of_v<Object, std::remove_pointer_t<Plain>>;
  static constexpr CallArgKind kind = std::is_same_v<Plain, bool>          ? CallArgKind::Bool
                                      : std::is_same_v<Plain, int>         ? CallArgKind::Int
                                      : std::is_same_v<Plain, float>       ? CallArgKind::Float
                                      : std::is_same_v<Plain, std::string> ? CallArgKind::String
                                      : isObject                           ? CallArgKind::Object
                                                                           : CallArgKind::None;
  static_assert(kind != CallArgKind::None,
                "a scene-callable operation takes nothing, a bool, an int, a float, a string or "
                "a pointer to an engine object");
};
}  // namespace detail

template <class T>
template <class R>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Method(std::string name,
                                                                     R (T::*fn)()) {
  MethodInfo m;
  m.name = std::move(name);
  m.parameter = CallArgKind::None;
  m.invoke = [fn](Component& c, const CallArgument&) { (static_cast<T&>(c).*fn)(); };
  for (MethodInfo& existing : type_.methods) {
    if (existing.name == m.name) {
      existing = std::move(m);
      return *this;
    }
  }
  type_.methods.push_back(std::move(m));
  return *this;
}

template <class T>
template <class R, class A>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Method(std::string name,
                                                                     R (T::*fn)(A)) {
  using P = detail::CallParameter<A>;
  MethodInfo m;
  m.name = std::move(name);
  m.parameter = P::kind;
  if constexpr (P::kind == CallArgKind::Bool) {
    m.invoke = [fn](Component& c, const CallArgument& a) { (static_cast<T&>(c).*fn)(a.boolValue); };
  } else if constexpr (P::kind == CallArgKind::Int) {
    m.invoke = [fn](Component& c, const CallArgument& a) { (static_cast<T&>(c).*fn)(a.intValue); };
  } else if constexpr (P::kind == CallArgKind::Float) {
    m.invoke = [fn](Component& c, const CallArgument& a) {
      (static_cast<T&>(c).*fn)(a.floatValue);
    };
  } else if constexpr (P::kind == CallArgKind::String) {
    m.invoke = [fn](Component& c, const CallArgument& a) {
      (static_cast<T&>(c).*fn)(a.stringValue);
    };
  } else {
    using O = std::remove_pointer_t<typename P::Plain>;
    m.objectTypeName = FieldCodec<Ref<O>>::TypeName();
    m.readObject = [](const nlohmann::json& j, Ref<Object>& out, LoadContext& ctx) {
      // Read through the field codec of a reference of the parameter's type,
      // into a slot that outlives the deferred step.
      auto slot = std::make_shared<Ref<O>>();
      Ref<Object>* target = &out;
      FieldCodec<Ref<O>>::Read(j, *slot, ctx);
      *target = Ref<Object>(slot->lock());
      ctx.Defer([slot, target] { *target = Ref<Object>(slot->lock()); });
    };
    m.invoke = [fn](Component& c, const CallArgument& a) {
      Object* o = a.objectValue.lock();
      (static_cast<T&>(c).*fn)(dynamic_cast<O*>(o));
    };
  }
  for (MethodInfo& existing : type_.methods) {
    if (existing.name == m.name) {
      existing = std::move(m);
      return *this;
    }
  }
  type_.methods.push_back(std::move(m));
  return *this;
}

template <class T>
template <class A>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::LoadsResource(std::string path,
                                                                            std::string kind) {
  FixedResource r;
  r.path = path;
  r.kind = std::move(kind);
  r.present = [path] { return Resources::Load<A>(path) != nullptr; };
  type_.resources.push_back(std::move(r));
  return *this;
}

}  // namespace engine
