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

// Traces a renderer's or collider's flag change (kind `enabled`), called by
// their setters when the value changes. Components of prefabs and of objects
// being created (scene load, Instantiate) take their flag without a record.
void TraceEnabledChange(const Component& c, bool enabled);

}  // namespace engine
