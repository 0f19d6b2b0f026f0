#pragma once
// The events of the user-interface controls: the persistent listeners that
// the scene wires (persistent_call.h), run in their order, then the
// listeners added from code. Raising returns what the persistent listeners
// ran, for the trace.

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/event.h"
#include "platform/engine/scene/persistent_call.h"

namespace engine {

class UIEvent {
 public:
  std::vector<PersistentCall> persistentCalls;
  void AddListener(Delegate<> listener) { listeners_.Add(std::move(listener)); }
  void RemoveListener(const Delegate<>& listener) { listeners_.Remove(listener); }
  void RemoveAllListeners() { listeners_.Clear(); }
  // An array of the persistent calls run ({"target", "method", "argument"}).
  nlohmann::json Invoke();

 private:
  Event<> listeners_;
};

class UIEventBool {
 public:
  std::vector<PersistentBoolCall> persistentCalls;
  void AddListener(Delegate<bool> listener) { listeners_.Add(std::move(listener)); }
  void RemoveListener(const Delegate<bool>& listener) { listeners_.Remove(listener); }
  void RemoveAllListeners() { listeners_.Clear(); }
  nlohmann::json Invoke(bool value);

 private:
  Event<bool> listeners_;
};

}  // namespace engine
