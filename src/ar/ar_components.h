#pragma once
// Registers the AR-side behaviours and their scene fields with the engine's
// component registry, so that scene files and Instantiate know them.

namespace viewer {

void RegisterArComponents();

}  // namespace viewer
