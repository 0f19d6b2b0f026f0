#pragma once
// The layout tree that GUILayout records in the Layout pass, and the
// computation of its rectangles (rules in gui_layout.h). Engine internal.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/gui/gui_style.h"
#include "platform/engine/math/geometry.h"

namespace engine::gui_internal {

class LayoutNodePool;

struct LayoutNode {
  enum class Kind { Area, ScrollView, Horizontal, Vertical, FlexibleSpace, Label };

  explicit LayoutNode(Kind k) : kind(k) {}

  Kind kind;
  // Recorded by the Layout pass.
  RectOffset margin;
  float fixedWidth = 0.0f;            // > 0: fixed
  float fixedHeight = 0.0f;           // > 0: fixed
  GUIStyle style;                     // labels: the style, its font resolved at the call
  std::string text;                   // labels
  float naturalWidth = 0.0f;          // labels: the text on one line, padding included
  bool alwaysShowHorizontal = false;  // scroll views
  bool alwaysShowVertical = false;
  float horizontalBarHeight = 0.0f;
  float verticalBarWidth = 0.0f;
  std::vector<std::unique_ptr<LayoutNode>> children;  // a scroll view has one: its content

  // Computed when the area ends. `rect` is in the space the node is placed
  // in: an area's children in area coordinates, a scroll view's content in
  // content coordinates, other children in their group's space.
  Rect rect;
  // Scroll views: the visible part of the content, relative to `rect`, the
  // content's size and which bars are shown.
  Rect viewport;
  Vector2 contentSize;
  bool showHorizontal = false;
  bool showVertical = false;
  // The size its group measured it at (a height in a vertical group, a width
  // in a horizontal one), kept here while the group is measured.
  float measured = 0.0f;

  // Appends a child made by `pool`.
  LayoutNode* AddChild(Kind k, LayoutNodePool& pool);
  // Every field back to a new node's, the strings and the child list keeping
  // their storage (the list must be empty). It names every field: a new
  // field needs its line there.
  void Reset(Kind k);
};

// The nodes of earlier layouts, kept for the next: a Layout pass records the
// same tree every frame, and reusing nodes (with their strings) makes a steady
// frame allocate nothing.
class LayoutNodePool {
 public:
  std::unique_ptr<LayoutNode> Make(LayoutNode::Kind kind);
  // Takes back the nodes and everything under them; `nodes` is left empty.
  void Recycle(std::vector<std::unique_ptr<LayoutNode>>& nodes);

 private:
  std::vector<std::unique_ptr<LayoutNode>> spare_;
};

const char* LayoutKindName(LayoutNode::Kind kind);

// Computes every rectangle under an area whose `rect` is set.
void ComputeAreaLayout(LayoutNode& area);

// Widths used by the distribution rules (margins excluded).
float NaturalWidth(const LayoutNode& node);
float MinWidth(const LayoutNode& node);

}  // namespace engine::gui_internal
