#pragma once
// Registers the scene behaviours with the engine's component registry; each
// type's RegisterFields holds its scene fields and expectations. The calls'
// order is the registry's order, in which `arviewer check` lists the types.

namespace viewer {

void RegisterSceneComponents();

}  // namespace viewer
