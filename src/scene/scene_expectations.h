#pragma once
// Helpers for the documented expectations that the scene behaviours register
// with their fields (the checks `arviewer check` reports).

#include <string>

#include "platform/engine/core/game_object.h"

namespace viewer {

// "" when `ok`, else `what`: the form of a documented expectation's answer.
inline std::string Unless(bool ok, const std::string& what) {
  return ok ? std::string() : what;
}

// The active scene object named `name` (as GameObject::Find finds it) has a
// component of type C.
template <class C>
bool NamedObjectHas(const char* name) {
  const engine::GameObject* go = engine::GameObject::Find(name);
  return go && go->GetComponent<C>();
}

}  // namespace viewer
