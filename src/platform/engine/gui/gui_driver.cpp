// The player's GUI pass driver: brackets each OnGUI pass of a frame, making
// the GUI state of the pass current, and publishes each repaint's draw list.

#include <memory>

#include "platform/engine/gui/gui.h"
#include "platform/engine/gui/gui_context.h"
#include "platform/engine/gui/gui_skin.h"
#include "platform/engine/core/player.h"

namespace engine {

namespace {

using gui_internal::GuiContext;

class ImmediateModeGuiDriver final : public GuiDriver {
 public:
  explicit ImmediateModeGuiDriver(Player& player) : player_(player) {
    // A new run starts with the default skin and no drawing of an earlier one.
    GUI::set_skin(nullptr);
    GuiDrawList::SetLast({});
  }
  ~ImmediateModeGuiDriver() override {
    if (gui_internal::CurrentContext() == &context_) gui_internal::SetCurrentContext(nullptr);
    GuiDrawList::SetLast({});
  }

  void BeginPass(const GuiPass& pass) override {
    Player::ScreenState& screen = player_.screen();
    context_.BeginPass(
        pass, Vector2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
    gui_internal::SetCurrentContext(&context_);
  }

  void EndPass() override {
    context_.EndPass();
    gui_internal::SetCurrentContext(nullptr);
    if (context_.isRepaint()) GuiDrawList::SetLast(std::move(context_.drawList()));
  }

 private:
  Player& player_;
  GuiContext context_;
};

}  // namespace

namespace gui_internal {

void InstallDriver(Player& player) {
  if (dynamic_cast<ImmediateModeGuiDriver*>(player.guiDriver())) return;
  player.SetGuiDriver(std::make_unique<ImmediateModeGuiDriver>(player));
}

}  // namespace gui_internal

}  // namespace engine
