/*
 * Checks integer view values on their way to the trace against the last one let through, and twice
 * a frame checks the live view state against that same value.
 */
#include "main/runner/view_watch.h"

#include "app/app_view.h"
#include "app/view_state_controller.h"

namespace runner {

ViewWatch::ViewWatch(engine::Player& player) : player_(player) {
  player_.AddFrameHook(engine::FramePhase::AfterUpdate, this, [this] { Check(); });
  player_.AddFrameHook(engine::FramePhase::EndOfFrame, this, [this] { Check(); });
}

ViewWatch::~ViewWatch() {
  player_.RemoveFrameHooks(this);
}

bool ViewWatch::Accept(const engine::TraceRecord& record) {
  if (!record.fields.is_object()) return true;
  auto it = record.fields.find("value");
  if (it == record.fields.end() || !it->is_number_integer()) return true;
  const int value = it->get<int>();
  if (last_ && *last_ == value) return false;
  last_ = value;
  return true;
}

void ViewWatch::Check() {
  if (!last_) return;
  const viewer::AppView view = viewer::ViewStateController::currentView;
  if (static_cast<int>(view) == *last_) return;
  // last_ is not set here: the emitted record sets it on passing through Accept. With last_ 1 and
  // the state at 2, Accept stores 2 and the next Check is silent.
  player_.EmitTrace("view",
                    {{"view", viewer::AppViewName(view)}, {"value", static_cast<int>(view)}});
}

}  // namespace runner
