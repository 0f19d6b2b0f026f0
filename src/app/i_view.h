#pragma once
// A drawable screen of the app shell: loaded once, drawn from every OnGUI
// pass, unloaded at the end.

namespace viewer {

class IView {
 public:
  virtual ~IView() = default;
  virtual void Load() = 0;
  virtual void Unload() = 0;
  // Draws the screen when `visible` is true; false draws nothing.
  virtual void Draw(bool visible) = 0;
};

}  // namespace viewer
