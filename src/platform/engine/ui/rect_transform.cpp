/*
 * Resolves an element's rectangle from its ancestors at each call, with nothing cached, so a
 * changed parent or screen size shows at once. The layout is worked out with y up and flipped only
 * at the end.
 */
#include "platform/engine/ui/rect_transform.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/scene/scene_types.h"
#include "platform/engine/ui/canvas.h"

namespace engine {

Rect RectTransform::screenRectBottomLeft() const {
  Rect parent(0.0f, 0.0f, static_cast<float>(Screen::width()),
              static_cast<float>(Screen::height()));
  GameObject* self = gameObject();
  // A canvas covers the screen.
  if (self && self->GetComponent<Canvas>()) return parent;
  for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent()) {
    // Ancestors without a rectangle are passed over. The loop stops at the first match because the
    // recursion has already taken in everything above it.
    if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) {
      parent = rt->screenRectBottomLeft();
      break;
    }
  }
  const Vector2 lo(parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y);
  const Vector2 hi(parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y);
  // With anchors 0 to 1 in an 800 by 600 parent, a sizeDelta of (-20, -20) gives 780 by 580; with
  // equal anchors the size is sizeDelta itself.
  const Vector2 size(hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y);
  const Vector2 reference(lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y);
  const Vector2 pivotAt(reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y);
  return Rect(pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y);
}

Rect RectTransform::screenRect() const {
  const Rect r = screenRectBottomLeft();
  // The top edge becomes the new y: at height 600, a rectangle with y 270 and height 100 starts at
  // 230.
  return Rect(r.x, static_cast<float>(Screen::height()) - (r.y + r.height), r.width, r.height);
}

void RectTransform::RegisterFields(ComponentRegistry& registry) {
  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Property<Vector2>("anchoredPosition", &RectTransform::anchoredPosition,
                         &RectTransform::set_anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
