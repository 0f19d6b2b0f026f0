#include "platform/engine/gui/gui_draw_list.h"

#include "platform/engine/gui/gui_context.h"

namespace engine {

const char* GuiDrawKindName(GuiDrawKind kind) {
  switch (kind) {
    case GuiDrawKind::Box:
      return "box";
    case GuiDrawKind::Button:
      return "button";
    case GuiDrawKind::Toggle:
      return "toggle";
    case GuiDrawKind::Label:
      return "label";
    case GuiDrawKind::ScrollView:
      return "scrollView";
    case GuiDrawKind::Scrollbar:
      return "scrollbar";
    case GuiDrawKind::ScrollbarThumb:
      return "scrollbarThumb";
  }
  return "?";
}

std::vector<GuiDrawCommand> GuiDrawList::OfKind(GuiDrawKind kind) const {
  std::vector<GuiDrawCommand> out;
  for (const GuiDrawCommand& c : commands_)
    if (c.kind == kind) out.push_back(c);
  return out;
}

const GuiDrawCommand* GuiDrawList::Find(GuiDrawKind kind, const std::string& text) const {
  for (const GuiDrawCommand& c : commands_)
    if (c.kind == kind && c.text == text) return &c;
  return nullptr;
}

const GuiDrawList& GuiDrawList::Last() {
  static const GuiDrawList kNone;
  const auto* state = World::FindCurrent<gui_internal::GuiState>();
  return state ? state->lastRepaint : kNone;
}

void GuiDrawList::SetLast(GuiDrawList list) {
  gui_internal::State().lastRepaint = std::move(list);
}

}  // namespace engine
