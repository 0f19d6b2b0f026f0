#pragma once
// The trace record of an enabled flag change (the flag itself is
// EnabledComponent's, in component.h).

namespace engine {

class Component;

// Traces a renderer's or collider's flag change (kind `enabled`), called by
// their change hooks when the value changes. Components of prefabs and of
// objects being created (scene load, Instantiate) take their flag without a
// record.
void TraceEnabledChange(const Component& c, bool enabled);

}  // namespace engine
