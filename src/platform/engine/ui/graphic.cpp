#include "platform/engine/ui/graphic.h"

#include "platform/engine/core/enabled_flag.h"
#include "platform/engine/gui/font.h"

namespace engine {

void Graphic::OnEnabledChanged() {
  TraceEnabledChange(*this, enabled());
}

Font* Text::font() const {
  if (Font* f = font_.lock()) return f;
  return Font::Default();
}

}  // namespace engine
