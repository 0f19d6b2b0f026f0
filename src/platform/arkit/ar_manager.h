#pragma once
// The kit's manager: gives the AR camera.

namespace engine {
class Component;
}

namespace arkit {

class ARManager {
 public:
  static ARManager& Instance();
  // The scene's main AR behaviour, a component of the AR camera object (the
  // first in the engine's order, on an active object); null when there is none.
  engine::Component* ARCamera() const;
};

}  // namespace arkit
