#pragma once
// Keeps the trace's "view" records to one per change of the app shell's view
// state (viewer::ViewStateController::currentView). The shell records its
// own changes; the watch drops a record that repeats the state before it,
// and after Update and after the GUI passes of each frame it records a change
// that reached the state without a record. It starts watching with the first
// "view" record, so a scene without the app shell gets none.

#include <optional>

#include "platform/engine/player.h"

namespace runner {

class ViewWatch {
 public:
  explicit ViewWatch(engine::Player& player);
  ~ViewWatch();
  ViewWatch(const ViewWatch&) = delete;
  ViewWatch& operator=(const ViewWatch&) = delete;

  // Called with each "view" record on its way to the trace; false when the
  // record repeats the current state and is to be dropped.
  bool Accept(const engine::TraceRecord& record);

 private:
  void Check();

  engine::Player& player_;
  std::optional<int> last_;
};

}  // namespace runner
