#include "platform/arkit/kit_session.h"

#include "platform/engine/core/player.h"

namespace arkit::detail {

uint64_t CurrentSession() {
  static uint64_t last = 0;
  // Before the first Player the number is 0, the same value ScriptedTracking starts with, so
  // nothing is reset.
  if (const engine::Player* player = engine::Player::CurrentOrNull()) last = player->serial();
  return last;
}

}  // namespace arkit::detail
