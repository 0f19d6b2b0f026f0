/*
 * Turns a recorded tree of layout nodes into rectangles in two walks. Measuring passes a width
 * down and brings a height back, storing sizes and places relative to the enclosing group;
 * Position then adds up the origins, starting afresh at a scroll view's content. NaturalWidth and
 * MinWidth read only recorded fields, so a row can settle its children's widths before measuring
 * them. The pool hands out nodes and takes whole subtrees back for reuse.
 */
#include "platform/engine/gui/gui_layout_tree.h"

#include <algorithm>

namespace engine::gui_internal {

namespace {

using Kind = LayoutNode::Kind;

// Sizes smaller than this are layout noise, not overflow.
constexpr float kEpsilon = 0.001f;

// Declared ahead because groups and scroll views measure their children through it while it calls
// back into them. The default of -1 stands for no given height.
float Measure(LayoutNode& node, float width, float availableHeight = -1.0f);

// Heights of a vertical group's children at its width; fills their sizes and
// positions relative to the group. Flexible spaces share what is left of
// `availableHeight` (when given).
float MeasureVertical(LayoutNode& group, float width, float availableHeight) {
  float used = 0.0f;
  int flexible = 0;
  // Starts at the given width, so the group is never narrower than that; it grows only for a child
  // that sticks out, which is how a scroll view learns of sideways overflow.
  float widest = width;
  for (auto& child : group.children) {
    const RectOffset& m = child->margin;
    // A fixed width is used even when it exceeds the group. Otherwise the margins come off: 200
    // wide with margins of 4 and 4 gives the child 192.
    const float childWidth = child->fixedWidth > 0.0f ? child->fixedWidth : width - m.horizontal();
    const float h = Measure(*child, std::max(childWidth, 0.0f));
    child->measured = h;
    used += m.vertical() + h;
    if (child->kind == Kind::FlexibleSpace) ++flexible;
    widest = std::max(widest, child->rect.width + m.horizontal());
  }
  // With 300 available, 180 used and two flexible spaces, each gets 60. When the children already
  // overflow the share is 0, so spaces never turn negative.
  const float extra =
      availableHeight > used && flexible > 0 ? (availableHeight - used) / flexible : 0.0f;
  float y = 0.0f;
  for (size_t i = 0; i < group.children.size(); ++i) {
    LayoutNode& child = *group.children[i];
    const RectOffset& m = child.margin;
    float h = child.measured;
    if (child.kind == Kind::FlexibleSpace) h += extra;
    child.rect.x = static_cast<float>(m.left);
    child.rect.y = y + m.top;
    child.rect.height = h;
    y += m.vertical() + h;
  }
  group.rect.width = widest;
  group.rect.height = y;
  return y;
}

// Widths are settled first and heights measured after, because a wrapping label's height depends
// on the width it ends up with.
float MeasureHorizontal(LayoutNode& group, float width) {
  const size_t n = group.children.size();
  // Each child's width, in its `measured`.
  auto widthOf = [&group](size_t i) -> float& { return group.children[i]->measured; };
  float natural = 0.0f;
  float shrinkable = 0.0f;
  int flexible = 0;
  for (size_t i = 0; i < n; ++i) {
    const LayoutNode& child = *group.children[i];
    widthOf(i) = NaturalWidth(child);
    natural += widthOf(i) + child.margin.horizontal();
    shrinkable += std::max(0.0f, widthOf(i) - MinWidth(child));
    if (child.kind == Kind::FlexibleSpace) ++flexible;
  }
  if (natural <= width) {
    if (flexible > 0) {
      const float share = (width - natural) / flexible;
      for (size_t i = 0; i < n; ++i)
        if (group.children[i]->kind == Kind::FlexibleSpace) widthOf(i) += share;
    }
  } else if (shrinkable > 0.0f) {
    // At width 200 with a natural 260 and labels that can give up 90 and 30, the factor is 0.5 and
    // they lose 45 and 15. The cap at 1 stops children at their minimum, even if the row still
    // overflows.
    const float factor = std::min(1.0f, (natural - width) / shrinkable);
    for (size_t i = 0; i < n; ++i) {
      const float room = std::max(0.0f, widthOf(i) - MinWidth(*group.children[i]));
      widthOf(i) -= room * factor;
    }
  }
  float x = 0.0f;
  float height = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    LayoutNode& child = *group.children[i];
    const RectOffset& m = child.margin;
    // Measure writes the `measured` of the child's own children, not of the child itself, so
    // widthOf(i) still holds the width here.
    const float h = Measure(child, widthOf(i));
    child.rect.x = x + m.left;
    child.rect.y = static_cast<float>(m.top);
    x += m.horizontal() + widthOf(i);
    height = std::max(height, m.vertical() + h);
  }
  // An overflowing row reports its real width, so the overflow reaches the groups around it.
  group.rect.width = std::max(width, x);
  group.rect.height = height;
  return height;
}

float MeasureScrollView(LayoutNode& view, float width) {
  LayoutNode& content = *view.children.front();
  const float w = view.fixedWidth > 0.0f ? view.fixedWidth : width;
  view.showHorizontal = view.alwaysShowHorizontal;
  view.showVertical = view.alwaysShowVertical;
  float h = 0.0f;
  // Each round can only turn a bar on, so two rounds after the first settle it.
  for (int round = 0; round < 3; ++round) {
    // A vertical bar narrows the content, which can wrap labels onto more lines; the content is
    // therefore measured anew in each round.
    const float viewW = std::max(0.0f, w - (view.showVertical ? view.verticalBarWidth : 0.0f));
    const float contentH = MeasureVertical(content, viewW, -1.0f);
    const float contentW = content.rect.width;
    const float barH = view.showHorizontal ? view.horizontalBarHeight : 0.0f;
    h = view.fixedHeight > 0.0f ? view.fixedHeight : contentH + barH;
    const float viewH = std::max(0.0f, h - barH);
    view.viewport = Rect(0.0f, 0.0f, viewW, viewH);
    view.contentSize = Vector2(contentW, contentH);
    if (!view.showVertical && contentH > viewH + kEpsilon) {
      view.showVertical = true;
      continue;
    }
    // One bar can call for the other. With a fixed height of 100, content 95 high but too wide,
    // and a 15 high bar, the first round turns on the horizontal bar; the second finds only 85
    // left and turns on the vertical one.
    if (!view.showHorizontal && contentW > viewW + kEpsilon) {
      view.showHorizontal = true;
      continue;
    }
    break;
  }
  view.rect.width = w;
  view.rect.height = h;
  return h;
}

// Sets the node's size (and its children's relative places) for `width`.
float Measure(LayoutNode& node, float width, float availableHeight) {
  switch (node.kind) {
    case Kind::Label: {
      node.rect.width = width;
      node.rect.height =
          node.fixedHeight > 0.0f ? node.fixedHeight : node.style.CalcHeight(node.text, width);
      return node.rect.height;
    }
    case Kind::FlexibleSpace:
      node.rect.width = width;
      node.rect.height = 0.0f;
      return 0.0f;
    case Kind::Horizontal:
      return MeasureHorizontal(node, width);
    case Kind::Vertical:
    case Kind::Area:
      return MeasureVertical(node, width, availableHeight);
    case Kind::ScrollView:
      return MeasureScrollView(node, width);
  }
  return 0.0f;
}

// Turns relative places into places in the node's space, top-down.
void Position(LayoutNode& node, Vector2 origin) {
  // Adds in place, so it may run only once after each measuring; a second run would shift every
  // place again.
  node.rect.x += origin.x;
  node.rect.y += origin.y;
  if (node.kind == Kind::ScrollView) {
    LayoutNode& content = *node.children.front();
    content.rect.x = 0.0f;
    content.rect.y = 0.0f;
    Position(content, Vector2::zero());
    return;
  }
  for (auto& child : node.children) Position(*child, Vector2(node.rect.x, node.rect.y));
}

}  // namespace

// The returned pointer stays good when more children are added, since the list holds owning
// pointers and growing it does not move the nodes.
LayoutNode* LayoutNode::AddChild(Kind k, LayoutNodePool& pool) {
  children.push_back(pool.Make(k));
  return children.back().get();
}

void LayoutNode::Reset(Kind k) {
  static const GUIStyle kNewStyle;
  kind = k;
  margin = RectOffset();
  fixedWidth = 0.0f;
  fixedHeight = 0.0f;
  style = kNewStyle;  // a copy into the strings' storage
  text.clear();
  naturalWidth = 0.0f;
  alwaysShowHorizontal = false;
  alwaysShowVertical = false;
  horizontalBarHeight = 0.0f;
  verticalBarWidth = 0.0f;
  children.clear();
  rect = Rect();
  viewport = Rect();
  contentSize = Vector2();
  showHorizontal = false;
  showVertical = false;
  measured = 0.0f;
}

// Nodes are reset when taken out, not when handed back, so a spare one keeps its old contents
// until it is reused.
std::unique_ptr<LayoutNode> LayoutNodePool::Make(LayoutNode::Kind kind) {
  if (spare_.empty()) return std::make_unique<LayoutNode>(kind);
  std::unique_ptr<LayoutNode> node = std::move(spare_.back());
  spare_.pop_back();
  node->Reset(kind);
  return node;
}

// Children go back before their parent, which leaves each spare node with the empty child list
// that Reset requires.
void LayoutNodePool::Recycle(std::vector<std::unique_ptr<LayoutNode>>& nodes) {
  for (std::unique_ptr<LayoutNode>& node : nodes) {
    Recycle(node->children);
    spare_.push_back(std::move(node));
  }
  nodes.clear();
}

const char* LayoutKindName(LayoutNode::Kind kind) {
  switch (kind) {
    case Kind::Area:
      return "area";
    case Kind::ScrollView:
      return "scroll view";
    case Kind::Horizontal:
      return "horizontal group";
    case Kind::Vertical:
      return "vertical group";
    case Kind::FlexibleSpace:
      return "flexible space";
    case Kind::Label:
      return "label";
  }
  return "?";
}

// For labels of 50 and 70 with side margins of 4 and 4, a horizontal group needs 58 + 78 = 136 and
// a vertical one 78.
float NaturalWidth(const LayoutNode& node) {
  if (node.fixedWidth > 0.0f) return node.fixedWidth;
  float sum = 0.0f;
  float widest = 0.0f;
  for (const auto& child : node.children) {
    const float w = NaturalWidth(*child) + child->margin.horizontal();
    sum += w;
    widest = std::max(widest, w);
  }
  switch (node.kind) {
    case Kind::Label:
      return node.naturalWidth;
    case Kind::FlexibleSpace:
      return 0.0f;
    case Kind::Horizontal:
      return sum;
    case Kind::Vertical:
    case Kind::Area:
      return widest;
    case Kind::ScrollView:
      // Only a forced bar counts here, as overflow is not known until the content is measured.
      return widest + (node.alwaysShowVertical ? node.verticalBarWidth : 0.0f);
  }
  return 0.0f;
}

// The floor for shrinking a row. Nested groups pass on the minimum of their labels, so a row
// inside a row can give up width too.
float MinWidth(const LayoutNode& node) {
  if (node.fixedWidth > 0.0f) return node.fixedWidth;
  switch (node.kind) {
    case Kind::Label:
      return node.style.wordWrap ? static_cast<float>(node.style.padding.horizontal())
                                 : node.naturalWidth;
    case Kind::FlexibleSpace:
    case Kind::ScrollView:  // a scroll view without a fixed width can shrink to nothing
      return 0.0f;
    case Kind::Horizontal: {
      float sum = 0.0f;
      for (const auto& child : node.children) sum += MinWidth(*child) + child->margin.horizontal();
      return sum;
    }
    case Kind::Vertical:
    case Kind::Area: {
      float widest = 0.0f;
      for (const auto& child : node.children)
        widest = std::max(widest, MinWidth(*child) + child->margin.horizontal());
      return widest;
    }
  }
  return 0.0f;
}

void ComputeAreaLayout(LayoutNode& area) {
  // MeasureVertical overwrites the area's size with that of its content, so the given rectangle is
  // kept aside.
  const Rect placed = area.rect;
  MeasureVertical(area, placed.width, placed.height);
  // An area keeps its own rectangle; its children are in area coordinates.
  area.rect = placed;
  for (auto& child : area.children) Position(*child, Vector2::zero());
}

}  // namespace engine::gui_internal
