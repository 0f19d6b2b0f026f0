#pragma once
// The look of an immediate-mode GUI control: backgrounds and text colours per
// state, font, alignment, wrapping and spacing.
//
// A new GUIStyle has the classic engine's defaults: no background in any
// state, black opaque text in every state, no font (the current skin's font
// is used, else the engine's default font), font size 0 (the font's own
// size), alignment UpperLeft, no word wrap, content offset (0, 0), padding
// and margin 0, no border (the background stretched whole), no fixed width or
// height.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/object.h"
#include "platform/engine/math/geometry.h"
#include "platform/engine/render/texture.h"

namespace engine {

class Font;

// Where text sits inside its rectangle; the engine's values.
enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// Spacing around or inside a rectangle, in pixels.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  constexpr RectOffset() = default;
  constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  // The rectangle shrunk by this offset.
  Rect Remove(Rect r) const;
  friend constexpr bool operator==(RectOffset a, RectOffset b) {
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
  }
};

// One state of a style: the background stretched over the control's
// rectangle (none: no background is drawn) and the text colour.
struct GUIStyleState {
  Ref<Texture2D> background;
  Color textColor = Color::black();
};

// One line of laid-out text, in the coordinates of the rectangle it was laid out in.
struct GuiTextLine {
  std::string text;
  Rect rect;
};

class GUIStyle {
 public:
  GUIStyle() = default;

  std::string name;
  GUIStyleState normal;    // the resting state
  GUIStyleState active;    // while the control is pressed
  GUIStyleState onNormal;  // a toggle that is on
  Ref<Font> font;          // none: the current skin's font, else the default font
  int fontSize = 0;        // pixels; 0: the font's own size
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  Vector2 contentOffset;     // pixels added to the text position
  RectOffset padding;        // between the rectangle and its text
  RectOffset margin;         // around the control in a layout group
  RectOffset border;         // the background's edges kept unscaled (nine-slice), pixels
  float fixedWidth = 0.0f;   // > 0: the control's width in a layout (scroll bars' thickness)
  float fixedHeight = 0.0f;  // > 0: the control's height in a layout

  // The font this style draws with: its own, else the current skin's, else the default.
  Font* ResolvedFont() const;
  // The pixel size its text is drawn at.
  int ResolvedFontSize() const;

  // Size of the text on one line per paragraph (no wrapping), padding included.
  Vector2 CalcSize(std::string_view text) const;
  // Height of the text laid out in a rectangle `width` wide (wrapped when the
  // style wraps), padding included.
  float CalcHeight(std::string_view text, float width) const;
  // The text's lines placed inside `rect` by padding, alignment and content offset.
  std::vector<GuiTextLine> LayoutText(std::string_view text, Rect rect) const;
  // The same into `out`, reusing its lines' storage (a repaint lays out the
  // same labels every frame).
  void LayoutText(std::string_view text, Rect rect, std::vector<GuiTextLine>& out) const;
};

}  // namespace engine
