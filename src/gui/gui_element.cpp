/*
 * Helpers for elements that take their row height from a style's background image.
 */
#include "gui/gui_element.h"

#include "platform/engine/core/debug.h"
#include "platform/engine/render/texture.h"

namespace viewer {

float NormalBackgroundHeight(const engine::GUIStyle& style) {
  // A background that was never set and one that has gone both lock to null and count as 0.
  const engine::Texture2D* background = style.normal.background.lock();
  return background ? static_cast<float>(background->height()) : 0.0f;
}

void WarnMissingBackground(const char* kind, const std::string& text) {
  engine::Debug::LogWarning(std::string(kind) + " \"" + text +
                            "\": its style has no normal background, so its row is 0 high");
}

}  // namespace viewer
