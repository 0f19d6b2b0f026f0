#pragma once
// The user-interface module's components in scene files.

namespace engine {

// Registers Canvas, RectTransform, Image, Text, Button, Toggle and LevelLoader with the
// component registry (each type's RegisterFields lists its fields; see
// docs/scene-format.md). Calling it again changes nothing.
void RegisterUiComponents();

}  // namespace engine
