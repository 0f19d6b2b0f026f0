#include "platform/engine/core/world.h"

#include "platform/engine/core/player.h"

namespace engine {

World::~World() {
  // Newest first: a module created later may depend on an earlier one.
  while (!modules_.empty()) modules_.pop_back();
}

World& World::Current() {
  return Player::Current().world();
}

World* World::CurrentOrNull() {
  Player* p = Player::CurrentOrNull();
  return p ? &p->world() : nullptr;
}

}  // namespace engine
