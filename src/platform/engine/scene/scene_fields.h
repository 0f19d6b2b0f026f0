#pragma once
// How scene-file JSON values are read into fields, by the field's C++ type.
// Included by scene_types.h; see docs/scene-format.md for the file format.
//
// A codec is a specialisation of FieldCodec<F> with
//   static std::string TypeName();                       // for messages
//   static void Read(const nlohmann::json&, F&, LoadContext&);
// Read throws FieldError for a value of the wrong shape; the loader adds the
// file and the JSON pointer of the value. FieldRemap<F> points references into
// an instantiated hierarchy at the clone's own objects.

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/object.h"
#include "platform/engine/math/geometry.h"
#include "platform/engine/math/quaternion.h"

namespace engine {

class GameObject;
class Component;

template <class F, class Enable = void>
struct FieldCodec;  // specialisations below; a field type without one does not compile

// Whether a field holds a value, for fields that a scene must set: a live
// reference, a non-empty string, an array with entries that are all set; any
// other value counts as set.
template <class F>
bool FieldIsSet(const F&) {
  return true;
}
template <class T>
bool FieldIsSet(const Ref<T>& r) {
  return static_cast<bool>(r);
}
inline bool FieldIsSet(const std::string& s) {
  return !s.empty();
}
template <class E>
bool FieldIsSet(const std::vector<E>& v) {
  if (v.empty()) return false;
  for (const E& e : v)
    if (!FieldIsSet(e)) return false;
  return true;
}

// Raised by a codec for a value of the wrong shape; the loader adds file and
// position. `where` is a JSON pointer below the field's value ("/2" for the
// third element of an array field), empty for the value itself.
class FieldError : public std::runtime_error {
 public:
  explicit FieldError(const std::string& reason, std::string where = "")
      : std::runtime_error(reason), where_(std::move(where)) {}
  const std::string& where() const { return where_; }

 private:
  std::string where_;
};

// What codecs need from the loader: resolving references. References to scene
// objects are resolved after every object of the file exists.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Resolves an object reference (a path from the scene root, "Root/Child",
  // or {"prefab": "name"}); throws FieldError when it names nothing.
  virtual GameObject* ResolveObject(const nlohmann::json& ref) = 0;
  // Loads an asset by resource path; throws FieldError when missing.
  virtual Object* ResolveAsset(const std::string& resourcePath) = 0;
  // Defers a step until all objects exist (object references use it). A step
  // throws FieldError to report a reference that names nothing.
  virtual void Defer(std::function<void()> step) = 0;
  // The context that lives until the deferred steps have run. A deferred step
  // keeps a reference to this one, never to a wrapper passed to Read.
  virtual LoadContext& Root() { return *this; }
  // Array codecs bracket each element, so that a deferred step's error names
  // the element it came from.
  virtual void PushIndex(size_t /*index*/) {}
  virtual void PopIndex() {}
};

// Source object to clone, filled by Instantiate for the whole copied hierarchy.
using CloneMap = std::unordered_map<const Object*, Object*>;

namespace detail {
inline void Expect(bool ok, const char* what) {
  if (!ok) throw FieldError(std::string("expected ") + what);
}
// A JSON number (integer or not) as a float; FieldError for anything else or
// for a value beyond the float range.
float ReadFloat(const nlohmann::json& j);
// The first component on `go` (its Transform included) for which `test` holds.
Component* FindComponentOn(GameObject* go, const std::type_info& type, bool (*test)(Component*));
template <class T>
bool IsA(Component* c) {
  return dynamic_cast<T*>(c) != nullptr;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static std::string TypeName() { return "bool"; }
  static void Read(const nlohmann::json& j, bool& v, LoadContext&) {
    detail::Expect(j.is_boolean(), "a boolean");
    v = j.get<bool>();
  }
};

namespace detail {
inline int ReadInt(const nlohmann::json& j) {
  Expect(j.is_number_integer(), "an integer");
  constexpr int64_t lo = std::numeric_limits<int>::min();
  constexpr int64_t hi = std::numeric_limits<int>::max();
  bool inRange = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(hi)
                                        : j.get<int64_t>() >= lo && j.get<int64_t>() <= hi;
  Expect(inRange, "an integer that fits in 32 bits");
  return static_cast<int>(j.get<int64_t>());
}
}  // namespace detail

template <>
struct FieldCodec<int> {
  static std::string TypeName() { return "int"; }
  static void Read(const nlohmann::json& j, int& v, LoadContext&) { v = detail::ReadInt(j); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string TypeName() { return "int (enumeration)"; }
  static void Read(const nlohmann::json& j, E& v, LoadContext&) {
    v = static_cast<E>(detail::ReadInt(j));
  }
};

template <>
struct FieldCodec<float> {
  static std::string TypeName() { return "float"; }
  static void Read(const nlohmann::json& j, float& v, LoadContext&) { v = detail::ReadFloat(j); }
};

template <>
struct FieldCodec<std::string> {
  static std::string TypeName() { return "string"; }
  static void Read(const nlohmann::json& j, std::string& v, LoadContext&) {
    detail::Expect(j.is_string(), "a string");
    v = j.get<std::string>();
  }
};

namespace detail {
// Element i of a number array; an error names the element.
inline float ReadFloatAt(const nlohmann::json& j, size_t i) {
  try {
    return ReadFloat(j[i]);
  } catch (const FieldError& e) {
    throw FieldError(e.what(), "/" + std::to_string(i));
  }
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
  static std::string TypeName() { return "Vector2"; }
  static void Read(const nlohmann::json& j, Vector2& v, LoadContext&) {
    detail::Expect(j.is_array() && j.size() == 2, "an array of 2 numbers");
    v = {detail::ReadFloatAt(j, 0), detail::ReadFloatAt(j, 1)};
  }
};

template <>
struct FieldCodec<Vector3> {
  static std::string TypeName() { return "Vector3"; }
  static void Read(const nlohmann::json& j, Vector3& v, LoadContext&) {
    detail::Expect(j.is_array() && j.size() == 3, "an array of 3 numbers");
    v = {detail::ReadFloatAt(j, 0), detail::ReadFloatAt(j, 1), detail::ReadFloatAt(j, 2)};
  }
};

template <>
struct FieldCodec<Quaternion> {
  static std::string TypeName() { return "rotation (Euler degrees)"; }
  static void Read(const nlohmann::json& j, Quaternion& v, LoadContext&) {
    detail::Expect(j.is_array() && j.size() == 3, "an array of 3 Euler angles");
    v = Quaternion::Euler(detail::ReadFloatAt(j, 0), detail::ReadFloatAt(j, 1),
                          detail::ReadFloatAt(j, 2));
  }
};

template <>
struct FieldCodec<Color> {
  static std::string TypeName() { return "Color"; }
  static void Read(const nlohmann::json& j, Color& v, LoadContext&) {
    detail::Expect(j.is_array() && (j.size() == 3 || j.size() == 4), "an array of 3 or 4 numbers");
    v = {detail::ReadFloatAt(j, 0), detail::ReadFloatAt(j, 1), detail::ReadFloatAt(j, 2),
         j.size() == 4 ? detail::ReadFloatAt(j, 3) : 1.0f};
  }
};

template <>
struct FieldCodec<Rect> {
  static std::string TypeName() { return "Rect"; }
  static void Read(const nlohmann::json& j, Rect& v, LoadContext&) {
    detail::Expect(j.is_array() && j.size() == 4, "an array of 4 numbers");
    v = {detail::ReadFloatAt(j, 0), detail::ReadFloatAt(j, 1), detail::ReadFloatAt(j, 2),
         detail::ReadFloatAt(j, 3)};
  }
};

// References: scene objects and components by object path, assets by resource
// path. null leaves the reference empty.
template <class T>
struct FieldCodec<Ref<T>> {
  static std::string TypeName() {
    if constexpr (std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>) {
      return "object reference";
    } else {
      return "resource reference";
    }
  }
  static void Read(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if constexpr (std::is_base_of_v<Component, T>) {
      detail::Expect(j.is_string() || j.is_object(), "an object path or {\"prefab\": name}");
      nlohmann::json ref = j;
      Ref<T>* target = &v;
      LoadContext* root = &ctx.Root();
      // Resolved once every object of the file exists; the field's type picks
      // the component on the object.
      ctx.Defer([target, ref, root] {
        GameObject* go = root->ResolveObject(ref);
        Component* c = detail::FindComponentOn(go, typeid(T), &detail::IsA<T>);
        if (!c) {
          throw FieldError("the object " + ref.dump() + " has no component of the field's type");
        }
        *target = dynamic_cast<T*>(c);
      });
    } else if constexpr (std::is_same_v<T, GameObject>) {
      detail::Expect(j.is_string() || j.is_object(), "an object path or {\"prefab\": name}");
      nlohmann::json ref = j;
      Ref<T>* target = &v;
      LoadContext* root = &ctx.Root();
      ctx.Defer([target, ref, root] { *target = root->ResolveObject(ref); });
    } else {
      detail::Expect(j.is_string(), "a resource path");
      Object* o = ctx.ResolveAsset(j.get<std::string>());
      T* t = dynamic_cast<T*>(o);
      if (!t) {
        throw FieldError("the resource \"" + j.get<std::string>() + "\" is a " + o->typeName() +
                         ", not of the field's type");
      }
      v = t;
    }
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string TypeName() { return "array of " + FieldCodec<T>::TypeName(); }
  static void Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
    detail::Expect(j.is_array(), "an array");
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.PushIndex(i);
      try {
        if constexpr (std::is_same_v<T, bool>) {
          bool b = false;  // std::vector<bool> hands out proxies, not references
          FieldCodec<bool>::Read(j[i], b, ctx);
          v[i] = b;
        } else {
          FieldCodec<T>::Read(j[i], v[i], ctx);
        }
      } catch (const FieldError& e) {
        ctx.PopIndex();
        throw FieldError(e.what(), "/" + std::to_string(i) + e.where());
      }
      ctx.PopIndex();
    }
  }
};

// Re-pointing references after Instantiate: a reference to an object of the
// copied hierarchy is turned into a reference to its clone; every other value
// stays as copied.
template <class F, class Enable = void>
struct FieldRemap {
  static constexpr bool active = false;  // nothing in the value can point into a hierarchy
  static void Apply(F&, const CloneMap&) {}
};

template <class T>
struct FieldRemap<Ref<T>> {
  static constexpr bool active = std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>;
  static void Apply(Ref<T>& v, const CloneMap& map) {
    if constexpr (std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>) {
      T* p = v.lock();
      if (!p) return;
      auto it = map.find(static_cast<const Object*>(p));
      if (it != map.end()) v = dynamic_cast<T*>(it->second);
    }
  }
};

template <class T>
struct FieldRemap<std::vector<T>> {
  static constexpr bool active = FieldRemap<T>::active;
  static void Apply(std::vector<T>& v, const CloneMap& map) {
    if constexpr (!std::is_same_v<T, bool>) {
      for (T& e : v) FieldRemap<T>::Apply(e, map);
    }
  }
};

}  // namespace engine
