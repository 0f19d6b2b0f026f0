/*
 * Keeps the result lines and traces the whole list after each change, so the latest record alone
 * shows the current state.
 */
#include "platform/share/demo_window.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/trace.h"

namespace nativeplugins {

void DemoWindow::AddNewResult(const std::string& text) {
  results_.clear();
  results_.push_back(text);
  TraceResults();
}

void DemoWindow::AppendResult(const std::string& text) {
  results_.push_back(text);
  TraceResults();
}

void DemoWindow::TraceResults() const {
  // Without an object, the record carries an empty name.
  const engine::GameObject* go = gameObject();
  engine::Trace::Emit("result-log",
                      {{"object", go ? go->name() : std::string()}, {"lines", results_}});
}

}  // namespace nativeplugins
