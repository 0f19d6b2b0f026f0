#pragma once
// Registers the video behaviours and their scene fields with the engine's
// component registry, so that scene files and Instantiate know them.

namespace viewer {

void RegisterVideoComponents();

}  // namespace viewer
