/*
 * Gathers the module's component registrations in one call, made before scene data that names
 * these types is read.
 */
#include "platform/engine/ui/ui_components.h"

#include "platform/engine/scene/scene_types.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/level_loader.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/selectable.h"

namespace engine {

void RegisterUiComponents() {
  // One flag for the whole process, set before registering; a new component type needs its own
  // line below.
  static bool registered = false;
  if (registered) return;
  registered = true;
  ComponentRegistry& r = ComponentRegistry::Instance();

  Canvas::RegisterFields(r);
  RectTransform::RegisterFields(r);
  Image::RegisterFields(r);
  Text::RegisterFields(r);
  Button::RegisterFields(r);
  Toggle::RegisterFields(r);
  LevelLoader::RegisterFields(r);
}

}  // namespace engine
