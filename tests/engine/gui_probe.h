#pragma once
// A behaviour that runs a test's GUI code in every OnGUI pass of a frame.

#include <functional>
#include <utility>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/player.h"

namespace engine {

class GuiProbe : public MonoBehaviour {
 public:
  std::function<void(const GuiPass&)> onGui;
  void OnGUI() override {
    if (onGui) onGui(*Player::Current().currentGuiPass());
  }
};

inline GuiProbe* MakeProbe(std::function<void(const GuiPass&)> fn) {
  auto* probe = GameObject::Create("probe")->AddComponent<GuiProbe>();
  probe->onGui = std::move(fn);
  return probe;
}

}  // namespace engine
