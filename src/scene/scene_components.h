#pragma once
// Registers the scene behaviours (touch orbit and zoom, gaze-triggered
// animation, beam, flight, yaw follower, render-queue setter) and their scene
// fields with the engine's component registry.

namespace viewer {

void RegisterSceneComponents();

}  // namespace viewer
