#include "platform/engine/core/enabled_flag.h"

#include "platform/engine/core/component.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/renderer.h"

namespace engine {

bool HasEnabledFlag(const Component& c) {
  return dynamic_cast<const Behaviour*>(&c) || dynamic_cast<const Renderer*>(&c) ||
         dynamic_cast<const Collider*>(&c) || dynamic_cast<const Camera*>(&c);
}

bool EnabledFlag(const Component& c) {
  if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->enabled();
  if (auto* r = dynamic_cast<const Renderer*>(&c)) return r->enabled();
  if (auto* k = dynamic_cast<const Collider*>(&c)) return k->enabled();
  if (auto* m = dynamic_cast<const Camera*>(&c)) return m->enabled();
  return true;
}

bool SetEnabledFlag(Component& c, bool enabled) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    b->set_enabled(enabled);
  } else if (auto* r = dynamic_cast<Renderer*>(&c)) {
    r->set_enabled(enabled);
  } else if (auto* k = dynamic_cast<Collider*>(&c)) {
    k->set_enabled(enabled);
  } else if (auto* m = dynamic_cast<Camera*>(&c)) {
    m->set_enabled(enabled);
  } else {
    return false;
  }
  return true;
}

void TraceEnabledChange(const Component& c, bool enabled) {
  if (!Trace::enabled()) return;
  const GameObject* go = c.gameObject();
  if (!go || go->isPrefab() || Player::Current().inBatch()) return;
  Trace::Emit("enabled",
              {{"path", go->hierarchyPath()}, {"component", c.typeName()}, {"value", enabled}});
}

}  // namespace engine
