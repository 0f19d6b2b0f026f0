/*
 * Places controls by recording and replaying: the Layout pass stores the layout calls as a tree of
 * nodes, and later passes walk that tree with the same calls to read the computed rectangles. Each
 * area is a root, and its layout is computed when it closes in the Layout pass, so no rectangle is
 * ready earlier. The context's frame stack tells a call which group it belongs to; areas and
 * scroll views push a transform along with their frame, and both must come off together. Calls
 * that differ from the recorded ones make the rest of their group be skipped.
 */
#include "platform/engine/gui/gui_layout.h"

#include <algorithm>

#include "platform/engine/gui/gui.h"
#include "platform/engine/gui/gui_context.h"
#include "platform/engine/core/screen.h"

namespace engine {

using gui_internal::GuiContext;
using gui_internal::LayoutFrame;
using gui_internal::LayoutNode;
using Kind = LayoutNode::Kind;

namespace gui_internal {
namespace {

// The implicit area that holds layout calls made outside any BeginArea.
void OpenImplicitArea(GuiContext& ctx) {
  // Replay compares this rectangle with the recorded one, so after a change of screen size the
  // frame gets no node and its calls are skipped until a Layout pass records them again.
  const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::width()),
                    static_cast<float>(Screen::height()));
  LayoutFrame frame{Kind::Area, nullptr, 0, true};
  if (ctx.isLayout()) {
    ctx.roots().push_back(ctx.nodePool().Make(Kind::Area));
    frame.node = ctx.roots().back().get();
    frame.node->rect = screen;
  } else if (ctx.nextRoot < ctx.roots().size() && ctx.roots()[ctx.nextRoot]->kind == Kind::Area &&
             ctx.roots()[ctx.nextRoot]->rect == screen) {
    frame.node = ctx.roots()[ctx.nextRoot].get();
  }
  // Advances even without a match, so that later areas still meet their own roots: if the first of
  // two areas has moved, it is skipped and the second is still found at index 1.
  ++ctx.nextRoot;
  ctx.PushTransform(screen, Vector2::zero());
  ctx.frames().push_back(frame);
}

// The group new layout calls go into.
LayoutFrame& CurrentFrame(GuiContext& ctx) {
  // Once opened, the implicit area stays until the pass ends, since PopFrame refuses to close it.
  // Layout calls before and after an explicit area therefore share it.
  if (ctx.frames().empty()) OpenImplicitArea(ctx);
  return ctx.frames().back();
}

// Layout pass: appends a node of this kind to the current group. Later
// passes: the recorded node at this place, or nullptr when the calls differ
// from the recorded ones (the rest of the group is then skipped).
LayoutNode* NextNode(GuiContext& ctx, Kind kind) {
  LayoutFrame& frame = CurrentFrame(ctx);
  if (!frame.node) return nullptr;
  if (ctx.isLayout()) return frame.node->AddChild(kind, ctx.nodePool());
  // Clearing the node makes all further calls in this group return nullptr. With Label, Horizontal
  // recorded and Label, Label replayed, the second Label meets the Horizontal and is skipped. The
  // enclosing group goes on, as its index had already moved past this one.
  if (frame.next >= frame.node->children.size() || frame.node->children[frame.next]->kind != kind) {
    frame.node = nullptr;
    return nullptr;
  }
  return frame.node->children[frame.next++].get();
}

// Pops the innermost group, which must be of `kind`; false (reported) when it is not.
bool PopFrame(GuiContext& ctx, Kind kind, const char* call) {
  auto& frames = ctx.frames();
  // A wrong End call leaves the stack untouched: EndArea inside an open horizontal group is
  // ignored, and the area stays open until it is closed after EndHorizontal or at the end of the
  // pass.
  if (frames.empty() || frames.back().implicit || frames.back().kind != kind) {
    const std::string open =
        frames.empty() || frames.back().implicit ? "none" : LayoutKindName(frames.back().kind);
    ctx.ReportOnce(std::string("GUILayout: ") + call +
                   " without a matching Begin call (open group: " + open + "); ignored");
    return false;
  }
  LayoutFrame frame = frames.back();
  frames.pop_back();
  // Horizontal groups push no transform, so popping one for them would take away that of the
  // enclosing region.
  if (kind == Kind::Area || kind == Kind::ScrollView) ctx.PopTransform();
  if (kind == Kind::Area && ctx.isLayout() && frame.node) ComputeAreaLayout(*frame.node);
  return true;
}

}  // namespace

void CloseOpenLayoutGroups(GuiContext& ctx) {
  auto& frames = ctx.frames();
  // Innermost groups go first, so transforms come off in reverse order. This is also the normal
  // end of the implicit area, which is laid out here without a report.
  while (!frames.empty()) {
    LayoutFrame frame = frames.back();
    if (!frame.implicit) {
      ctx.ReportOnce(std::string("GUILayout: a ") + LayoutKindName(frame.kind) +
                     " was begun in OnGUI and not ended; closed at the end of the pass");
    }
    frames.pop_back();
    if (frame.kind == Kind::Area || frame.kind == Kind::ScrollView) ctx.PopTransform();
    if (frame.kind == Kind::Area && ctx.isLayout() && frame.node) ComputeAreaLayout(*frame.node);
  }
}

}  // namespace gui_internal

using gui_internal::NextNode;
using gui_internal::PopFrame;
using gui_internal::RequireContext;

void GUILayout::BeginArea(Rect screenRect) {
  GuiContext& ctx = RequireContext("GUILayout::BeginArea");
  LayoutFrame frame{Kind::Area, nullptr, 0, false};
  // Every area is a root of its own: it takes no room in an enclosing group.
  auto& roots = ctx.roots();
  if (ctx.isLayout()) {
    roots.push_back(ctx.nodePool().Make(Kind::Area));
    frame.node = roots.back().get();
    frame.node->rect = screenRect;
  } else if (ctx.nextRoot < roots.size() && roots[ctx.nextRoot]->kind == Kind::Area &&
             roots[ctx.nextRoot]->rect == screenRect) {
    frame.node = roots[ctx.nextRoot].get();
  }
  ++ctx.nextRoot;
  // Pushed even when no root matched, because EndArea pops one regardless. The rectangle is
  // relative to the current region: an area at (10, 20) inside one at (100, 50) starts at screen
  // position (110, 70).
  ctx.PushTransform(screenRect, Vector2(screenRect.x, screenRect.y));
  ctx.frames().push_back(frame);
}

void GUILayout::EndArea() {
  PopFrame(RequireContext("GUILayout::EndArea"), Kind::Area, "EndArea");
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal,
                                   bool alwaysShowVertical, GUILayoutOption option1,
                                   GUILayoutOption option2) {
  return BeginScrollView(scrollPosition, alwaysShowHorizontal, alwaysShowVertical,
                         {option1, option2});
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal,
                                   bool alwaysShowVertical,
                                   std::initializer_list<GUILayoutOption> options) {
  GuiContext& ctx = RequireContext("GUILayout::BeginScrollView");
  LayoutNode* view = NextNode(ctx, Kind::ScrollView);
  LayoutFrame frame{Kind::ScrollView, nullptr, 0, false};
  // The frame without a node makes the contents be skipped, yet lets EndScrollView find its match.
  // The position goes back unchanged, so the caller does not lose it.
  if (!view) {
    ctx.PushTransformUnplaced();
    ctx.frames().push_back(frame);
    return scrollPosition;
  }
  if (ctx.isLayout()) {
    const GUISkin* skin = GUI::skin();
    for (const GUILayoutOption& o : options) {
      if (o.type == GUILayoutOption::Type::Width) view->fixedWidth = std::max(0.0f, o.value);
      if (o.type == GUILayoutOption::Type::Height) view->fixedHeight = std::max(0.0f, o.value);
    }
    view->alwaysShowHorizontal = alwaysShowHorizontal;
    view->alwaysShowVertical = alwaysShowVertical;
    // Stored in the node because the layout is computed only when the area ends, and the skin may
    // have been changed by then.
    view->horizontalBarHeight = skin->horizontalScrollbar.fixedHeight;
    view->verticalBarWidth = skin->verticalScrollbar.fixedWidth;
    // All content goes into this one Vertical child, which replay fetches as the first child. The
    // frame itself keeps the kind ScrollView, so that EndScrollView matches it.
    frame.node = view->AddChild(Kind::Vertical, ctx.nodePool());
    // Not placed until the area ends: nothing inside is visible in this pass.
    ctx.PushTransformUnplaced();
    ctx.frames().push_back(frame);
    return scrollPosition;
  }

  // The recorded content size bounds the position.
  const Rect vp = view->viewport;
  // Content 500 high in a viewport of 200 allows positions from 0 to 300, so 350 becomes 300. For
  // smaller content the limit is 0, never negative, as std::clamp needs an upper bound not below
  // the lower one.
  const float maxX = std::max(0.0f, view->contentSize.x - vp.width);
  const float maxY = std::max(0.0f, view->contentSize.y - vp.height);
  const Vector2 pos(std::clamp(scrollPosition.x, 0.0f, maxX),
                    std::clamp(scrollPosition.y, 0.0f, maxY));

  if (ctx.isRepaint()) {
    const GUISkin* skin = GUI::skin();
    // Background and bars are drawn before the content's transform is pushed, so they stay in
    // place while the content scrolls.
    const Rect r = view->rect;
    ctx.Draw(GuiDrawKind::ScrollView, r, "", skin->scrollView, GuiControlState::Normal, false);
    if (view->showVertical) {
      const Rect track(r.x + vp.width, r.y, r.width - vp.width, vp.height);
      ctx.Draw(GuiDrawKind::Scrollbar, track, "", skin->verticalScrollbar, GuiControlState::Normal,
               false);
      // With a viewport of 200, content of 500 and a position of 150, visible is 0.4, the thumb is
      // 80 long and it starts at 120 * 150 / 300 = 60. At position 300 it starts at 120 and ends
      // exactly at the track's end. The two conditions avoid dividing by zero.
      const float visible =
          view->contentSize.y > 0.0f ? std::min(1.0f, vp.height / view->contentSize.y) : 1.0f;
      const float len = track.height * visible;
      const float at = maxY > 0.0f ? (track.height - len) * (pos.y / maxY) : 0.0f;
      ctx.Draw(GuiDrawKind::ScrollbarThumb, Rect(track.x, track.y + at, track.width, len), "",
               skin->verticalScrollbarThumb, GuiControlState::Normal, false);
    }
    if (view->showHorizontal) {
      // Takes the strip below the viewport and only the viewport's width, so it does not run into
      // the vertical track.
      const Rect track(r.x, r.y + vp.height, vp.width, r.height - vp.height);
      ctx.Draw(GuiDrawKind::Scrollbar, track, "", skin->horizontalScrollbar,
               GuiControlState::Normal, false);
      const float visible =
          view->contentSize.x > 0.0f ? std::min(1.0f, vp.width / view->contentSize.x) : 1.0f;
      const float len = track.width * visible;
      const float at = maxX > 0.0f ? (track.width - len) * (pos.x / maxX) : 0.0f;
      ctx.Draw(GuiDrawKind::ScrollbarThumb, Rect(track.x + at, track.y, len, track.height), "",
               skin->horizontalScrollbarThumb, GuiControlState::Normal, false);
    }
  }
  frame.node = view->children.front().get();
  // The clip stays on the viewport while the origin moves back by the position: for a viewport at
  // y 40 scrolled by 150 the origin is -110, so a child at y 160 appears at 50.
  ctx.PushTransform(Rect(view->rect.x + vp.x, view->rect.y + vp.y, vp.width, vp.height),
                    Vector2(view->rect.x + vp.x - pos.x, view->rect.y + vp.y - pos.y));
  ctx.frames().push_back(frame);
  return pos;
}

void GUILayout::EndScrollView() {
  PopFrame(RequireContext("GUILayout::EndScrollView"), Kind::ScrollView, "EndScrollView");
}

void GUILayout::BeginHorizontal() {
  GuiContext& ctx = RequireContext("GUILayout::BeginHorizontal");
  // Must run before the push: it may itself open the implicit area, whose frame has to lie below
  // this one. A null group is pushed too, so that EndHorizontal has a match.
  LayoutNode* group = NextNode(ctx, Kind::Horizontal);
  ctx.frames().push_back(LayoutFrame{Kind::Horizontal, group, 0, false});
}

void GUILayout::EndHorizontal() {
  PopFrame(RequireContext("GUILayout::EndHorizontal"), Kind::Horizontal, "EndHorizontal");
}

void GUILayout::FlexibleSpace() {
  // The node is not needed here, but in replay the call moves the index on, so that the following
  // siblings match.
  NextNode(RequireContext("GUILayout::FlexibleSpace"), Kind::FlexibleSpace);
}

void GUILayout::Label(const std::string& text) {
  // Checked before the skin is read, so that a call outside OnGUI throws instead of touching the
  // GUI state.
  RequireContext("GUILayout::Label");
  Label(text, GUI::skin()->label);
}

void GUILayout::Label(const std::string& text, const GUIStyle& style) {
  GuiContext& ctx = RequireContext("GUILayout::Label");
  LayoutNode* node = NextNode(ctx, Kind::Label);
  if (!node) return;
  if (ctx.isLayout()) {
    node->style = style;
    // Measured with the font in force now, whatever the skin is when the area ends.
    node->style.font = Ref<Font>(style.ResolvedFont());
    node->text = text;
    node->margin = style.margin;
    node->fixedWidth = style.fixedWidth;
    node->fixedHeight = style.fixedHeight;
    // Uses the node's copy of the style, so the width is measured with the font resolved just
    // above.
    node->naturalWidth = node->style.CalcSize(text).x;
    return;
  }
  // This pass's text goes into the recorded rectangle, so a text changed since the Layout pass
  // does not resize the label until the next one.
  GUI::Label(node->rect, text, style);
}

}  // namespace engine
