#pragma once
// The rectangle of a user-interface element, laid out in its parent's
// rectangle as the original engine does: anchors and pivot are fractions of
// the parent's rectangle from its bottom-left (0, 0) to its top-right (1, 1),
// and `anchoredPosition` (the pivot's offset from the anchors' reference
// point) and `sizeDelta` (the size beyond the anchors' span) are pixels with
// y growing upward. The parent is the nearest ancestor with a RectTransform;
// an element on a Canvas's object, or with none above it, lies in the screen.
//
// It sits beside the object's Transform; only the user-interface module reads it.

#include <string>

#include "platform/engine/core/component.h"
#include "platform/engine/math/geometry.h"
#include "platform/engine/math/vector.h"

namespace engine {

class ComponentRegistry;

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void set_anchoredPosition(Vector2 p) { anchoredPosition_ = p; }

  // The resolved rectangle in screen pixels with the origin at the
  // bottom-left (y up), from the current screen size and the ancestors' values.
  Rect screenRectBottomLeft() const;
  // The same with the origin at the top-left (y down), as GUI rectangles
  // and scenario positions are given.
  Rect screenRect() const;
  std::string typeName() const override { return "RectTransform"; }

 private:
  Vector2 anchoredPosition_{0.0f, 0.0f};
};

}  // namespace engine
