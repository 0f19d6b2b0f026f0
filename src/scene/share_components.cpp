/*
 * Passes the shared component registry to the sharer, which registers its own fields.
 */
#include "scene/share_components.h"

#include "platform/engine/scene/scene_types.h"
#include "scene/screenshot_sharer.h"

namespace viewer {

void RegisterShareComponents() {
  ScreenshotSharer::RegisterFields(engine::ComponentRegistry::Instance());
}

}  // namespace viewer
