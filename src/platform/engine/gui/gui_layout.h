#pragma once
// Automatic layout on top of GUI. The Layout pass of a frame records the calls
// (areas, scroll views, horizontal groups, flexible spaces, labels) with their
// content sizes and computes every rectangle when each area ends; the later
// passes of the frame make the same calls and are given the recorded
// rectangles. Text sizes come from the real font metrics, wrapped at the
// available width when the style wraps.
//
// Rules, kept small:
// - An area is a vertical group at a fixed rectangle; its children are
//   stacked top-down, each as wide as the area minus its margins; flexible
//   spaces in an area share the height left over.
// - A horizontal group places its children left to right. Each child gets
//   its natural width (a label: its text on one line, plus padding); room left
//   over is shared equally by the flexible spaces (and stays empty at the
//   right when there are none); when the children are too wide, wrapping
//   labels give up width, down to their padding. The group is as high as its
//   highest child; children sit at its top.
// - A scroll view takes its fixed width and height (GUILayout::Width,
//   GUILayout::Height; without them the available width and its content's
//   height). Its content is a vertical group as wide as the view, less the
//   vertical scroll bar when one is shown. A bar is shown when forced on or
//   when the content does not fit; its thickness is the fixedWidth
//   (vertical) or fixedHeight (horizontal) of the skin's scroll bar style.
//   The returned position is clamped to the content's range in the passes
//   after Layout (the Layout pass returns it unchanged). Only the skin's
//   scrollView style background is drawn for the view itself.
// - Margins of neighbouring controls add up; they do not collapse.
// - Layout calls outside any area are placed in an implicit area covering the
//   screen.
// When a later pass makes calls that the Layout pass of its frame did not (a
// view that appeared in a pointer pass), the unmatched part of that area is
// skipped in that pass: nothing is placed or drawn there until the next frame.

#include <initializer_list>
#include <string>

#include "platform/engine/math/geometry.h"
#include "platform/engine/gui/gui_style.h"

namespace engine {

struct GUILayoutOption {
  enum class Type { Width, Height };
  Type type = Type::Width;
  float value = 0.0f;
};

struct GUILayout {
  // A fixed width or height for the control these options are given to.
  static GUILayoutOption Width(float width) { return {GUILayoutOption::Type::Width, width}; }
  static GUILayoutOption Height(float height) { return {GUILayoutOption::Type::Height, height}; }

  static void BeginArea(Rect screenRect);
  static void EndArea();

  // Returns the scroll position to keep for the next frame.
  static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal,
                                 bool alwaysShowVertical, GUILayoutOption option1,
                                 GUILayoutOption option2);
  static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal,
                                 bool alwaysShowVertical,
                                 std::initializer_list<GUILayoutOption> options = {});
  static void EndScrollView();

  static void BeginHorizontal();
  static void EndHorizontal();
  static void FlexibleSpace();

  // A label in the current skin's label style, or in `style`.
  static void Label(const std::string& text);
  static void Label(const std::string& text, const GUIStyle& style);
};

}  // namespace engine
