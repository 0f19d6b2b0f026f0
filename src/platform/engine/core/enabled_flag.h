#pragma once
// The enabled flag of the components that have one (behaviours, renderers,
// colliders, cameras), for scene files and Instantiate.

namespace engine {

class Component;

bool HasEnabledFlag(const Component& c);
// The flag; true for a component without one.
bool EnabledFlag(const Component& c);
// Sets the flag; false when the component has none.
bool SetEnabledFlag(Component& c, bool enabled);

}  // namespace engine
