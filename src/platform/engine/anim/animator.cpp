/*
 * Holds named parameters in one list, with each value stored as a double. The typed setters
 * convert their argument and pass through Set, which creates or updates the entry and emits the
 * trace record. The getters look up the same list and convert back without checking the type, so a
 * parameter can be read as another type than it was set with.
 */
#include "platform/engine/anim/animator.h"

#include <cmath>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/scene/scene_types.h"

namespace engine {

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger:
      return "trigger";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
  }
  // Reached only by a value outside the enumeration.
  return "bool";
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
  for (const AnimatorParameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}
AnimatorParameter* Animator::Find(std::string_view name) {
  for (AnimatorParameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

void Animator::Set(std::string_view name, AnimatorParameterType type, double value) {
  AnimatorParameter* p = Find(name);
  if (!p) {
    // A new entry skips the unchanged test below, so a first SetBool with false is still traced.
    // Growing the vector can move its elements, so a pointer from an earlier Find must not be used
    // after this.
    parameters_.push_back({std::string(name), type, 0.0});
    p = &parameters_.back();
  } else if (p->type == type && p->value == value && type != AnimatorParameterType::Trigger) {
    return;
  }
  // The latest setter decides the type: SetBool with true followed by SetInteger with 1 on the
  // same name turns the parameter into an int and is traced, although the stored value stays 1.
  p->type = type;
  p->value = value;
  nlohmann::json fields = {{"object", gameObject() ? gameObject()->name() : std::string()},
                           {"parameter", p->name},
                           {"type", AnimatorParameterTypeName(type)}};
  switch (type) {
    case AnimatorParameterType::Trigger:
    case AnimatorParameterType::Bool:
      fields["value"] = value != 0.0;
      break;
    case AnimatorParameterType::Float:
      // SetFloat widened the value to double, so narrowing it here gives back the same float.
      fields["value"] = static_cast<float>(value);
      break;
    case AnimatorParameterType::Int:
      fields["value"] = static_cast<int>(value);
      break;
  }
  Trace::Emit("animator", std::move(fields));
}

void Animator::SetTrigger(std::string_view name) {
  Set(name, AnimatorParameterType::Trigger, 1.0);
}
void Animator::ResetTrigger(std::string_view name) {
  // Set traces a trigger even when its value is unchanged, so an unset one has to be filtered out
  // here. Only the value is tested: a bool holding 1 becomes a trigger holding 0.
  const AnimatorParameter* p = Find(name);
  // Resetting a trigger that is not set changes nothing.
  if (!p || p->value == 0.0) return;
  Set(name, AnimatorParameterType::Trigger, 0.0);
}
void Animator::SetBool(std::string_view name, bool value) {
  Set(name, AnimatorParameterType::Bool, value ? 1.0 : 0.0);
}
void Animator::SetFloat(std::string_view name, float value) {
  Set(name, AnimatorParameterType::Float, static_cast<double>(value));
}
void Animator::SetInteger(std::string_view name, int value) {
  Set(name, AnimatorParameterType::Int, static_cast<double>(value));
}

bool Animator::GetBool(std::string_view name) const {
  const AnimatorParameter* p = Find(name);
  return p && p->value != 0.0;
}
float Animator::GetFloat(std::string_view name) const {
  const AnimatorParameter* p = Find(name);
  return p ? static_cast<float>(p->value) : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  const AnimatorParameter* p = Find(name);
  // Matters for a parameter set as a float: 2.5 reads as 3 and -2.5 as -3, since lround takes
  // halves away from zero.
  return p ? static_cast<int>(std::lround(p->value)) : 0;
}

void Animator::RegisterFields(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator")
      .Property<bool>("enabled", &Animator::enabled, &Animator::set_enabled);
}

}  // namespace engine
