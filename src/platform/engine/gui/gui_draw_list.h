#pragma once
// What a repaint pass of the immediate-mode GUI draws, in order: one command
// per control (its background and its text), in screen pixels after the
// offsets of layout areas and scroll views. Tests read the last repaint's list;
// a renderer can paint it later. Layout and pointer passes record nothing.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/gui/font.h"
#include "platform/engine/gui/gui_style.h"
#include "platform/engine/math/geometry.h"

namespace engine {

enum class GuiDrawKind {
  Box,
  Button,
  Toggle,
  Label,
  ScrollView,      // the scroll view's own background (its style: the skin's scrollView)
  Scrollbar,       // a scroll bar's track
  ScrollbarThumb,  // a scroll bar's thumb
};

// The style state a control was drawn in.
enum class GuiControlState {
  Normal,    // resting
  Active,    // pressed: the press began on it and the pointer is over it
  OnNormal,  // a toggle that is on, not pressed
};

const char* GuiDrawKindName(GuiDrawKind kind);

struct GuiDrawCommand {
  GuiDrawKind kind = GuiDrawKind::Box;
  Rect rect;  // the control's rectangle, screen pixels
  Rect clip;  // the visible region it is clipped to, screen pixels
  GuiControlState state = GuiControlState::Normal;
  Ref<Texture2D> texture;  // the background of `state`; none: no background drawn
  std::string text;
  GUIStyle style;    // the style it was drawn with (a copy)
  Ref<Font> font;    // the font its text uses
  int fontSize = 0;  // the pixel size its text uses
  Color textColor;
  std::vector<GuiTextLine> lines;  // the text's lines, screen pixels
  bool on = false;                 // a toggle's value as drawn

  // True when the background image is drawn (the state has a live background).
  bool hasBackground() const { return static_cast<bool>(texture); }
};

class GuiDrawList {
 public:
  const std::vector<GuiDrawCommand>& commands() const { return commands_; }
  size_t size() const { return commands_.size(); }
  bool empty() const { return commands_.empty(); }
  const GuiDrawCommand& operator[](size_t i) const { return commands_[i]; }
  void Add(GuiDrawCommand command) { commands_.push_back(std::move(command)); }
  // Appends a command to be filled in, made from the storage of one cleared
  // earlier when there is one (its strings and lines keep their capacity), so
  // that a steady repaint allocates nothing. Every field still holds what the
  // earlier command had: the caller sets them all.
  GuiDrawCommand& AddRecycled();
  // Empties the list; the commands' storage is kept for AddRecycled.
  void Clear();

  // The commands of one kind, in drawing order (copies, for tests).
  std::vector<GuiDrawCommand> OfKind(GuiDrawKind kind) const;
  // The first command of this kind whose text is `text`, or nullptr.
  const GuiDrawCommand* Find(GuiDrawKind kind, const std::string& text) const;

  // The list as the trace's `gui` record shows it: per command its kind, its
  // rectangle (top-left pixels, [x, y, width, height]), its style's name, its
  // text and background texture when it has them, a toggle's value, whether
  // it is drawn pressed, and the region it is clipped to when that cuts it.
  nlohmann::json ToTrace() const;

  // The list of the last repaint pass that ran (empty before the first one).
  static const GuiDrawList& Last();
  // Engine internal: the GUI driver publishes each finished repaint pass here.
  static void SetLast(GuiDrawList list);

 private:
  std::vector<GuiDrawCommand> commands_;
  std::vector<GuiDrawCommand> spare_;  // cleared commands, storage kept
  size_t nextSpare_ = 0;               // the next spare that AddRecycled takes
};

}  // namespace engine
