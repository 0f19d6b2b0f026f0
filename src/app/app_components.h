#pragma once
// Registers the app shell's behaviours and their scene fields with the
// engine's component registry, so that scene files and Instantiate know them.

namespace viewer {

// AppMain, ViewStateController and VideoSceneController, each with the fields
// of its own RegisterFields. Calling it again re-registers the same fields.
void RegisterAppComponents();

}  // namespace viewer
