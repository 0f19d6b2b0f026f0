/*
 * Turns each control call into work on the context of the running pass: Draw records a command in
 * the Repaint pass, and Button and Toggle first take an id and put it, with their screen
 * rectangle, through the click rule. The overloads without a style read it from the current skin
 * at the moment of the call, so changing the skin between two calls affects only the later one.
 */
#include "platform/engine/gui/gui.h"

#include "platform/engine/gui/gui_context.h"

namespace engine {

using gui_internal::ControlKey;
using gui_internal::GuiContext;
using gui_internal::RequireContext;

void GUI::Box(Rect position, const std::string& text, const GUIStyle& style) {
  GuiContext& ctx = RequireContext("GUI::Box");
  ctx.Draw(GuiDrawKind::Box, position, text, style, GuiControlState::Normal, false);
}

void GUI::Box(Rect position, const std::string& text) {
  Box(position, text, skin()->box);
}

bool GUI::Button(Rect position, const std::string& text, const GUIStyle& style) {
  GuiContext& ctx = RequireContext("GUI::Button");
  // The id is taken in every pass, since the release is matched to the press by it. Box and Label
  // take none, so adding one leaves the ids of later buttons unchanged.
  const ControlKey key{ctx.NextControlId(), ctx.ToScreen(position)};
  const bool clicked = ctx.ButtonBehaviour(key);
  ctx.Draw(GuiDrawKind::Button, position, text, style, ctx.DrawState(key, false), false);
  return clicked;
}

bool GUI::Button(Rect position, const std::string& text) {
  return Button(position, text, skin()->button);
}

bool GUI::Toggle(Rect position, bool value, const std::string& text, const GUIStyle& style) {
  GuiContext& ctx = RequireContext("GUI::Toggle");
  const ControlKey key{ctx.NextControlId(), ctx.ToScreen(position)};
  const bool result = ctx.ButtonBehaviour(key) ? !value : value;
  // The old value is drawn, not the result. The two differ only in the MouseUp pass of a click,
  // where Draw records nothing.
  ctx.Draw(GuiDrawKind::Toggle, position, text, style, ctx.DrawState(key, value), value);
  return result;
}

bool GUI::Toggle(Rect position, bool value, const std::string& text) {
  return Toggle(position, value, text, skin()->toggle);
}

void GUI::Label(Rect position, const std::string& text, const GUIStyle& style) {
  GuiContext& ctx = RequireContext("GUI::Label");
  ctx.Draw(GuiDrawKind::Label, position, text, style, GuiControlState::Normal, false);
}

void GUI::Label(Rect position, const std::string& text) {
  Label(position, text, skin()->label);
}

GUISkin* GUI::skin() {
  if (GUISkin* s = gui_internal::State().skin.lock()) return s;
  return GUISkin::Default();
}

void GUI::set_skin(GUISkin* skin) {
  gui_internal::State().skin = Ref<GUISkin>(skin);
}

bool GUI::inPass() {
  return gui_internal::CurrentContext() != nullptr;
}

// Defined here rather than with the driver: the player holds a weak default,
// and this file is linked into every program that makes GUI calls.
void InstallImmediateModeGui(Player& player) {
  RegisterFontLoaders();
  RegisterGuiSkinLoader();
  gui_internal::InstallDriver(player);
}

}  // namespace engine
