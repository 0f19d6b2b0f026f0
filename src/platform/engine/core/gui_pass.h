#pragma once
// The GUI passes of a frame and the driver that brackets them.

#include "platform/engine/math/vector.h"

namespace engine {

// One GUI pass of a frame. Positions are GUI coordinates (top-left origin).
struct GuiPass {
  enum class Type { Layout, MouseDown, MouseUp, Repaint };
  Type type = Type::Layout;
  Vector2 mousePosition;
  int button = 0;
};

// Installed by the immediate-mode GUI module: brackets each OnGUI pass.
class GuiDriver {
 public:
  virtual ~GuiDriver() = default;
  virtual void BeginFrame() {}
  virtual void BeginPass(const GuiPass& pass) = 0;
  virtual void EndPass() = 0;
};

}  // namespace engine
