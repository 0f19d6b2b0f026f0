#include "platform/engine/ui/ui_event.h"

namespace engine {

nlohmann::json UIEvent::Invoke() {
  nlohmann::json ran = nlohmann::json::array();
  // A snapshot: a listener may rewire the event it runs in.
  const std::vector<PersistentCall> calls = persistentCalls;
  for (const PersistentCall& c : calls) ran.push_back(c.Invoke());
  listeners_.Raise();
  return ran;
}

nlohmann::json UIEventBool::Invoke(bool value) {
  nlohmann::json ran = nlohmann::json::array();
  const std::vector<PersistentBoolCall> calls = persistentCalls;
  for (const PersistentBoolCall& c : calls) ran.push_back(c.Invoke(value));
  listeners_.Raise(value);
  return ran;
}

}  // namespace engine
