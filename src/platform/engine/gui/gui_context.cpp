/*
 * Runs one GUI pass at a time over state that partly outlives it: BeginPass resets the ids, the
 * used-event flag, the transforms and the open groups, while the pressed control and the layout
 * tree carry over to later passes. ButtonBehaviour, DrawState and Draw work on the top transform,
 * so a control must be called while its region is still pushed. EndPass closes what the calls left
 * open.
 */
#include "platform/engine/gui/gui_context.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/core/debug.h"
#include "platform/engine/gui/font.h"

namespace engine::gui_internal {

namespace {

// Disjoint rectangles give a zero size, not a negative one: spans 0 to 10 and 20 to 30 give x0 =
// 20 and x1 = 10, so the width is 0.
Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax());
  const float y1 = std::min(a.yMax(), b.yMax());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Rectangles that only share an edge do not overlap: for spans 0 to 10 and 10 to 20, the test 10 <
// 10 fails.
bool Overlaps(Rect a, Rect b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

}  // namespace

// transform() reads the back of the stack, so the stack must hold an entry even before the first
// pass.
GuiContext::GuiContext() {
  transforms_.push_back({});
}

void GuiContext::BeginPass(const GuiPass& pass, Vector2 screenSize) {
  pass_ = pass;
  screenSize_ = screenSize;
  nextControlId_ = 0;
  eventUsed_ = false;
  transforms_.clear();
  transforms_.push_back({Vector2::zero(), Rect(0.0f, 0.0f, screenSize.x, screenSize.y)});
  frames_.clear();
  nextRoot = 0;
  // The Layout pass opens the frame and records its layout afresh.
  if (isLayout()) nodePool_.Recycle(roots_);
  if (isRepaint()) drawList_.Clear();
  // A new press begins: whatever was pressed before is let go.
  if (pass_.type == GuiPass::Type::MouseDown && pass_.button == 0) active_.reset();
}

void GuiContext::EndPass() {
  // Must come before the stack is cut to its base entry: closing pops the transforms of the open
  // groups and, in a Layout pass, computes the areas among them.
  CloseOpenLayoutGroups(*this);
  // The release ends the press even when the pressed control was not drawn.
  if (pass_.type == GuiPass::Type::MouseUp && pass_.button == 0) active_.reset();
  transforms_.resize(1);
}

Rect GuiContext::ToScreen(Rect r) const {
  const Vector2 o = transform().offset;
  return Rect(r.x + o.x, r.y + o.y, r.width, r.height);
}

bool GuiContext::IsHot(Rect screenRect) const {
  return screenRect.Contains(pass_.mousePosition) && transform().clip.Contains(pass_.mousePosition);
}

bool GuiContext::ButtonBehaviour(const ControlKey& key) {
  if (pass_.button != 0) return false;
  const bool hot = IsHot(key.rect);
  switch (pass_.type) {
    case GuiPass::Type::MouseDown:
      if (hot && !eventUsed_) {
        active_ = key;
        eventUsed_ = true;
      }
      return false;
    case GuiPass::Type::MouseUp:
      // The key compares the rectangle too: a button pressed at y 40 and drawn at y 50 on release
      // does not match and gives no click. eventUsed_ needs no test here, because at most one
      // control is active and none matches after the reset.
      if (!IsActive(key)) return false;
      active_.reset();
      eventUsed_ = true;
      return hot;
    case GuiPass::Type::Layout:
    case GuiPass::Type::Repaint:
      return false;
  }
  return false;
}

GuiControlState GuiContext::DrawState(const ControlKey& key, bool on) const {
  if (IsActive(key) && IsHot(key.rect)) return GuiControlState::Active;
  return on ? GuiControlState::OnNormal : GuiControlState::Normal;
}

void GuiContext::Draw(GuiDrawKind kind, Rect localRect, const std::string& text,
                      const GUIStyle& style, GuiControlState state, bool on) {
  if (!isRepaint()) return;
  const Rect screen = ToScreen(localRect);
  const Rect clip = transform().clip;
  if (!Overlaps(screen, clip)) return;
  const GUIStyleState& s = state == GuiControlState::Active     ? style.active
                           : state == GuiControlState::OnNormal ? style.onNormal
                                                                : style.normal;
  // The command may still hold another control's values, so a field added to GuiDrawCommand must
  // be assigned here as well, even when it is empty.
  GuiDrawCommand& c = drawList_.AddRecycled();
  c.kind = kind;
  c.rect = screen;
  c.clip = clip;
  c.state = state;
  c.texture = s.background ? s.background : Ref<Texture2D>();
  c.text = text;
  c.style = style;
  c.font = style.ResolvedFont();
  c.fontSize = style.ResolvedFontSize();
  c.textColor = s.textColor;
  style.LayoutText(text, screen, c.lines);
  c.on = on;
}

// Clipping to the current region keeps a nested one from showing more than its parent. With an
// offset of (100, 50), a clip at (10, 10) and an origin of (10, -20), the clip starts at (110, 60)
// and the new offset is (110, 30).
void GuiContext::PushTransform(Rect localClip, Vector2 localOrigin) {
  const GuiTransform& top = transform();
  GuiTransform t;
  t.clip = Intersect(top.clip, ToScreen(localClip));
  t.offset = top.offset + localOrigin;
  transforms_.push_back(t);
}

// An entry is pushed even though nothing shows, so that the PopTransform of the matching End call
// does not take the parent's.
void GuiContext::PushTransformUnplaced() {
  GuiTransform t;
  t.offset = transform().offset;
  t.clip = Rect(t.offset.x, t.offset.y, 0.0f, 0.0f);
  transforms_.push_back(t);
}

void GuiContext::PopTransform() {
  if (transforms_.size() > 1) transforms_.pop_back();
}

void GuiContext::ReportOnce(const std::string& message) {
  if (reported_.insert(message).second) Debug::LogError(message);
}

GuiState& State() {
  return World::Current().module<GuiState>();
}

GuiContext* CurrentContext() {
  // The lookup may find no state, which counts as no pass running; State() would create one.
  GuiState* state = World::FindCurrent<GuiState>();
  return state && state->inPass ? &state->context : nullptr;
}

GuiContext& RequireContext(const char* call) {
  GuiContext* context = CurrentContext();
  if (!context) throw std::logic_error(std::string(call) + " can only be called from OnGUI");
  return *context;
}

}  // namespace engine::gui_internal
