/*
 * Hands out one shared manager without state of its own; the AR camera is looked up afresh on each
 * call.
 */
#include "platform/arkit/ar_manager.h"

#include "platform/arkit/ar_main_behaviour.h"
#include "platform/engine/core/game_object.h"

namespace arkit {

ARManager& ARManager::Instance() {
  static ARManager manager;
  return manager;
}

engine::Component* ARManager::ARCamera() const {
  return engine::Object::FindObjectOfType<ARMainBehaviour>();
}

}  // namespace arkit
