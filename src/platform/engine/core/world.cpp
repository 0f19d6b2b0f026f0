#include "platform/engine/core/world.h"

#include <stdexcept>

namespace engine {

World::~World() {
  // Newest first: a module created later may depend on an earlier one.
  while (!modules_.empty()) modules_.pop_back();
}

World& World::Current() {
  if (!current_) throw std::logic_error("no engine player is running");
  return *current_;
}

void World::SetCurrent(World* world) {
  current_ = world;
  ObjectRegistry::SetCurrent(world ? &world->objects_ : nullptr);
}

}  // namespace engine
