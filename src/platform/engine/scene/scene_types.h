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
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<Component*(GameObject&)> add;
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(std::string_view field) const;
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

   private:
    ComponentRegistry& registry_;
    ComponentType& type_;
  };

  // Registers (or re-registers, replacing the fields) a type under a name.
  template <class T>
  Builder<T> Register(std::string name) {
    ComponentType& t = Put(std::move(name), typeid(T));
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
  }
  return *this;
}

}  // namespace engine
