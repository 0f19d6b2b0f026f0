#include "platform/engine/ui/selectable.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/canvas.h"

namespace engine {

bool Selectable::IsActive() const {
  if (!enabled() || !gameObject() || !gameObject()->activeInHierarchy()) return false;
  const Canvas* canvas = CanvasOf(gameObject());
  return canvas && canvas->enabled();
}

void Toggle::set_isOn(bool value) {
  if (isOn_ == value) return;
  isOn_ = value;
  onValueChanged.Invoke(value);
}

nlohmann::json Toggle::Press() {
  isOn_ = !isOn_;
  return onValueChanged.Invoke(isOn_);
}

}  // namespace engine
