#pragma once
// Registers the screenshot sharer with the scene loader.

namespace viewer {

void RegisterShareComponents();

}  // namespace viewer
