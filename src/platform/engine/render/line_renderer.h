#pragma once
// A line through a list of points, drawn as a strip `startWidth` wide at its
// first point and `endWidth` at its last, coloured from `startColor` to
// `endColor`. With useWorldSpace the points are world positions; without, they
// are in the object's own space and the line moves and turns with it.

#include <vector>

#include "platform/engine/math/geometry.h"
#include "platform/engine/render/renderer.h"

namespace engine {

class ComponentRegistry;

class LineRenderer final : public Renderer {
 public:
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useWorldSpace = true;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points are at the origin; extra ones are dropped.
  void set_positionCount(int n);
  // An index outside [0, positionCount) writes an error to the debug log (once
  // per renderer) and changes nothing.
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  const std::vector<Vector3>& positions() const { return positions_; }
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  // A point in world space, whichever space the line is kept in.
  Vector3 WorldPosition(int index) const;
  std::string typeName() const override { return "LineRenderer"; }

 private:
  std::vector<Vector3> positions_{Vector3::zero(), Vector3::forward()};
  bool indexErrorLogged_ = false;
};

}  // namespace engine
