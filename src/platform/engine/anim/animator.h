#pragma once
// The animator: named parameters (trigger, bool, float, int) that behaviours
// set by name. It plays no clips and runs no state machine; each change is
// traced as an `animator` record, so a run shows what the animation was told.
//
// A parameter comes into being when it is first set. A trigger stays set
// until ResetTrigger (no state machine consumes it).

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/component.h"

namespace engine {

class ComponentRegistry;

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  double value = 0.0;  // bools and triggers 0 or 1; ints whole (exact in a double)
};

class Animator final : public Component {
 public:
  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  bool enabled() const { return enabled_; }
  void set_enabled(bool v) { enabled_ = v; }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  // A parameter never set reads false / 0. GetBool also reads a trigger.
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  std::string typeName() const override { return "Animator"; }

 private:
  // Sets and traces; a bool, float or int set to the value it holds is not
  // traced again (a trigger set again is).
  void Set(std::string_view name, AnimatorParameterType type, double value);
  const AnimatorParameter* Find(std::string_view name) const;
  AnimatorParameter* Find(std::string_view name);
  bool enabled_ = true;
  std::vector<AnimatorParameter> parameters_;
};

const char* AnimatorParameterTypeName(AnimatorParameterType type);

}  // namespace engine
