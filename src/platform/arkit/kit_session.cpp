#include "platform/arkit/kit_session.h"

#include <memory>

#include "platform/engine/player.h"

namespace arkit::detail {

namespace {

// The Player owns its frame hooks, so a token captured by a hook lives exactly
// as long as that Player: once the weak reference expires, the Player is gone.
struct SessionWatch {
  const engine::Player* player = nullptr;
  std::weak_ptr<int> alive;
  uint64_t session = 0;
};

SessionWatch& Watch() {
  static SessionWatch watch;
  return watch;
}

const int kHookKey = 0;

}  // namespace

uint64_t CurrentSession() {
  SessionWatch& w = Watch();
  engine::Player* player = engine::Player::CurrentOrNull();
  if (!player) return w.session;
  if (player == w.player && !w.alive.expired()) return w.session;
  auto token = std::make_shared<int>(0);
  player->AddFrameHook(engine::FramePhase::FrameStart, &kHookKey, [token] {});
  w.player = player;
  w.alive = token;
  ++w.session;
  return w.session;
}

}  // namespace arkit::detail
