#pragma once
// The layout tree that GUILayout records in the Layout pass, and the
// computation of its rectangles (rules in gui_layout.h). Engine internal.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/geometry.h"
#include "platform/engine/gui/gui_style.h"

namespace engine::gui_internal {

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

  LayoutNode* AddChild(Kind k);
};

const char* LayoutKindName(LayoutNode::Kind kind);

// Computes every rectangle under an area whose `rect` is set.
void ComputeAreaLayout(LayoutNode& area);

// Widths used by the distribution rules (margins excluded).
float NaturalWidth(const LayoutNode& node);
float MinWidth(const LayoutNode& node);

}  // namespace engine::gui_internal
