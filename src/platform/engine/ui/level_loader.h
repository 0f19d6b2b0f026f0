#pragma once
// A component whose one operation, for a scene's user-interface events,
// loads a level by build index (Application::LoadLevel): so that a scene
// without a behaviour of its own for it can still offer a button to another
// scene.

#include <string>

#include "platform/engine/core/component.h"

namespace engine {

class ComponentRegistry;

class LevelLoader final : public Component {
 public:
  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Replaces the scene with the one of this build index at the next frame.
  void LoadLevel(int buildIndex);
  std::string typeName() const override { return "LevelLoader"; }
};

}  // namespace engine
