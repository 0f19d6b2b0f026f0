/*
 * Keeps the commands of a repaint, reuses their storage for the next one and converts them to
 * trace records. Clear turns the drawn commands into spares, and AddRecycled hands these out again
 * in the same order. Last and SetLast work on the list held in the current world's GUI state, not
 * on a list of their own.
 */
#include "platform/engine/gui/gui_draw_list.h"

#include <cmath>
#include <utility>

#include "platform/engine/gui/gui_context.h"

namespace engine {

namespace {

// Pixels to a hundredth, so that the trace stays readable.
double Px(float v) {
  // For example, 12.3456 becomes 1234.56, rounds to 1235 and gives 12.35.
  return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

nlohmann::json RectJson(Rect r) {
  return nlohmann::json::array({Px(r.x), Px(r.y), Px(r.width), Px(r.height)});
}

// Edges count as inside, so a control that exactly fills its region gets no clip entry in the
// trace.
bool Inside(Rect r, Rect clip) {
  return r.xMin() >= clip.xMin() && r.yMin() >= clip.yMin() && r.xMax() <= clip.xMax() &&
         r.yMax() <= clip.yMax();
}

std::string TextureName(const Texture2D& t) {
  return t.resourcePath().empty() ? t.name() : t.resourcePath();
}

}  // namespace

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

// The pointer leads into the list's own storage, so it must not be kept across a later add or
// clear.
const GuiDrawCommand* GuiDrawList::Find(GuiDrawKind kind, const std::string& text) const {
  for (const GuiDrawCommand& c : commands_)
    if (c.kind == kind && c.text == text) return &c;
  return nullptr;
}

// The driver compares this value with the last one written, so a change only in something left out
// here, such as the text color, emits no new record.
nlohmann::json GuiDrawList::ToTrace() const {
  nlohmann::json out = nlohmann::json::array();
  for (const GuiDrawCommand& c : commands_) {
    nlohmann::json j = {{"kind", GuiDrawKindName(c.kind)}, {"rect", RectJson(c.rect)}};
    if (!c.style.name.empty()) j["style"] = c.style.name;
    if (!c.text.empty()) j["text"] = c.text;
    if (const Texture2D* t = c.texture.lock()) j["texture"] = TextureName(*t);
    if (c.kind == GuiDrawKind::Toggle) j["on"] = c.on;
    if (c.state == GuiControlState::Active) j["pressed"] = true;
    if (!Inside(c.rect, c.clip)) j["clip"] = RectJson(c.clip);
    out.push_back(std::move(j));
  }
  return out;
}

const GuiDrawList& GuiDrawList::Last() {
  static const GuiDrawList kNone;
  const auto* state = World::FindCurrent<gui_internal::GuiState>();
  return state ? state->lastRepaint : kNone;
}

void GuiDrawList::SetLast(GuiDrawList list) {
  gui_internal::State().lastRepaint = std::move(list);
}

// After three commands are cleared, the fourth call finds nextSpare_ at 3 and creates a new one.
// The returned reference holds only until the next add, which may move the storage.
GuiDrawCommand& GuiDrawList::AddRecycled() {
  if (nextSpare_ >= spare_.size()) return commands_.emplace_back();
  commands_.push_back(std::move(spare_[nextSpare_++]));
  return commands_.back();
}

// A list may be cleared twice in a row, at the end of one repaint and at the start of the next.
// Without the early return, the second call would swap the spares back and destroy them.
void GuiDrawList::Clear() {
  // The commands become the spares, in drawing order, so that the next
  // repaint's commands meet storage sized for the same controls; the spares
  // not taken since the last clear go. An empty list keeps its spares.
  if (commands_.empty()) return;
  std::swap(commands_, spare_);
  commands_.clear();
  nextSpare_ = 0;
}

}  // namespace engine
