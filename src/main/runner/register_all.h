#pragma once
// Every component type that a project's scene files may name: the engine's,
// the AR kit's, the viewer's and the runner's own diagnostics.

namespace runner {

// Registers them all with the component registry. Calling it again changes nothing.
void RegisterAllComponents();

}  // namespace runner
