#pragma once
// The immediate-mode GUI: controls drawn and operated by calls made from
// OnGUI. Each frame runs OnGUI several times (player.h): a Layout pass, one
// MouseDown or MouseUp pass per pointer event of the frame, and a Repaint
// pass. Every control call does the part of its work that belongs to the
// pass being run: a pointer pass tests and changes the pressed control, the
// Repaint pass records the draw list (gui_draw_list.h), and the Layout pass
// only lets GUILayout measure (gui_layout.h).
//
// Rectangles are in GUI coordinates: pixels, origin at the top-left, relative
// to the enclosing layout area or scroll view if any.
//
// Click rule. Buttons and toggles are identified within a pass by their call
// order (a counter reset at every pass, counting buttons and toggles only)
// together with their screen rectangle, so a control keeps its identity from
// the frame of the press to the frame of the release as long as the same
// calls are made at the same place. Only the primary button (0) operates
// controls. "Hot" means the pointer of this pass is inside the control's
// rectangle and inside the visible region it is clipped to; "active" means
// the press began on it. The first control in call order that takes a
// pointer event uses it up: later controls of that pass ignore it.
//
//   pass       condition                               result
//   ---------  --------------------------------------  ----------------------------------
//   Layout     any                                     Button false, Toggle `value`
//   MouseDown  (start of pass)                         active cleared: a new press begins
//   MouseDown  hot, event not used                     becomes active, event used;
//                                                      Button false, Toggle `value`
//   MouseDown  otherwise                               nothing
//   MouseUp    active and hot                          click: Button true, Toggle !value;
//                                                      active cleared, event used
//   MouseUp    active, not hot (released elsewhere)    active cleared, no click
//   MouseUp    not active                              nothing
//   MouseUp    (end of pass)                           active cleared even if the control
//                                                      was not drawn in this pass
//   Repaint    active and hot                          drawn in the active state
//   Repaint    Toggle on, not (active and hot)         drawn in the onNormal state
//   Repaint    otherwise                               drawn in the normal state
//
// Frame by frame, for one button:
//
//   frame  pointer events             MouseDown pass   MouseUp pass     Repaint
//   1      down inside                becomes active   -                active look
//   2      up inside                  -                click            normal look
//   3      down inside, up inside     becomes active   click            normal look
//   4      down inside, up outside    becomes active   cleared          normal look
//   5      down outside               (stays idle)     -                normal look
//   6      up inside                  -                (not active)     normal look
//
// So a press and release inside a button (in one frame or in two) report
// one click, in the MouseUp pass of the release only. A control drawn in a
// style state without a background draws no background.
//
// Calling a control outside OnGUI (no pass running) throws std::logic_error.

#include <string>

#include "platform/engine/math/geometry.h"
#include "platform/engine/gui/gui_draw_list.h"
#include "platform/engine/gui/gui_skin.h"
#include "platform/engine/gui/gui_style.h"

namespace engine {

class Player;

struct GUI {
  // A background with text; takes no input.
  static void Box(Rect position, const std::string& text, const GUIStyle& style);
  static void Box(Rect position, const std::string& text);
  // True in the pass that reports a click (see the click rule).
  static bool Button(Rect position, const std::string& text, const GUIStyle& style);
  static bool Button(Rect position, const std::string& text);
  // The toggle's new value: !value in the pass that reports a click, else value.
  static bool Toggle(Rect position, bool value, const std::string& text, const GUIStyle& style);
  static bool Toggle(Rect position, bool value, const std::string& text);
  // Text; takes no input.
  static void Label(Rect position, const std::string& text, const GUIStyle& style);
  static void Label(Rect position, const std::string& text);

  // The current skin: the one set last, else the default skin. Never null.
  // It stays in force (across passes and frames) until set again.
  static GUISkin* skin();
  // Sets the current skin; nullptr goes back to the default skin.
  static void set_skin(GUISkin* skin);

  // True while an OnGUI pass is being run.
  static bool inPass();
};

// Creates the player's GUI driver (owned by the player, freed with it) and
// registers the font and skin resource loaders. Called by the Player
// constructor; calling it again for the same player changes nothing.
void InstallImmediateModeGui(Player& player);

}  // namespace engine
