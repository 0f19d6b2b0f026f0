/*
 * Writes one `enabled` trace record with the object's path, the component's type and the new
 * value, or nothing when the component has no object.
 */
#include "platform/engine/core/enabled_flag.h"

#include "platform/engine/core/component.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/trace.h"

namespace engine {

void TraceEnabledChange(const Component& c, bool enabled) {
  // Tested first, so an untraced run does not build the path string.
  if (!Trace::enabled()) return;
  const GameObject* go = c.gameObject();
  if (!go || go->isPrefab() || Player::Current().inBatch()) return;
  Trace::Emit("enabled",
              {{"path", go->hierarchyPath()}, {"component", c.typeName()}, {"value", enabled}});
}

}  // namespace engine
