// The player's GUI pass driver: brackets each OnGUI pass of a frame, opening
// the world's GUI context for the pass, and publishes each repaint's draw list.

#include <memory>
#include <utility>

#include "platform/engine/core/player.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/gui/gui.h"
#include "platform/engine/gui/gui_context.h"
#include "platform/engine/gui/gui_skin.h"

namespace engine {

namespace {

using gui_internal::GuiContext;

class ImmediateModeGuiDriver final : public GuiDriver {
 public:
  explicit ImmediateModeGuiDriver(Player& player)
      : player_(player), state_(player.world().module<gui_internal::GuiState>()) {}

  void BeginPass(const GuiPass& pass) override {
    Player::ScreenState& screen = player_.screen();
    state_.context.BeginPass(
        pass, Vector2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
    state_.inPass = true;
  }

  void EndPass() override {
    GuiContext& context = state_.context;
    context.EndPass();
    state_.inPass = false;
    if (!context.isRepaint()) return;
    TraceIfChanged(context.drawList());
    // The list drawn two repaints ago comes back, its storage reused.
    std::swap(state_.lastRepaint, context.drawList());
    context.drawList().Clear();
  }

 private:
  // The `gui` record: the frame's draw list, when it differs from the one
  // written last (at first: from an empty screen).
  void TraceIfChanged(const GuiDrawList& list) {
    if (!Trace::enabled()) return;
    nlohmann::json commands = list.ToTrace();
    if (commands == lastTraced_) return;
    lastTraced_ = commands;
    Trace::Emit("gui", {{"commands", std::move(commands)}});
  }

  Player& player_;
  gui_internal::GuiState& state_;
  nlohmann::json lastTraced_ = nlohmann::json::array();
};

}  // namespace

namespace gui_internal {

void InstallDriver(Player& player) {
  if (dynamic_cast<ImmediateModeGuiDriver*>(player.guiDriver())) return;
  player.SetGuiDriver(std::make_unique<ImmediateModeGuiDriver>(player));
}

}  // namespace gui_internal

}  // namespace engine
