/*
 * Edits a line's point list with bounds checks, turns points into world space and registers the
 * fields a scene file may set. The list's length is the point count, so set_positionCount has to
 * make room before SetPosition can write there.
 */
#include "platform/engine/render/line_renderer.h"

#include <string>

#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/render/renderer_fields.h"
#include "platform/engine/scene/scene_types.h"

namespace engine {

void LineRenderer::set_positionCount(int n) {
  // A count of -3 becomes 0 before the cast, which would otherwise turn it into a huge size.
  positions_.resize(static_cast<size_t>(n < 0 ? 0 : n), Vector3::zero());
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    // A loop running past the end would otherwise flood the log; later bad indices are dropped in
    // silence.
    if (!indexErrorLogged_) {
      indexErrorLogged_ = true;
      Debug::LogError("LineRenderer on \"" + (gameObject() ? gameObject()->name() : std::string()) +
                      "\": SetPosition index " + std::to_string(index) +
                      " is out of bounds (positionCount " + std::to_string(positionCount()) + ")");
    }
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return positions_[static_cast<size_t>(index)];
}

// An index out of range gives zero, which still goes through the transform when the points are
// local.
Vector3 LineRenderer::WorldPosition(int index) const {
  const Vector3 p = GetPosition(index);
  if (useWorldSpace || !transform()) return p;
  return transform()->TransformPoint(p);
}

void LineRenderer::RegisterFields(ComponentRegistry& registry) {
  auto line = registry.Register<LineRenderer>("LineRenderer");
  RendererFields(line);
  line.Property<std::vector<Vector3>>(
          "positions", [](const LineRenderer& l) { return l.positions(); },
          [](LineRenderer& l, std::vector<Vector3> v) { l.SetPositions(std::move(v)); })
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

}  // namespace engine
