#pragma once
// State of the immediate-mode GUI shared by GUI, GUILayout and the pass
// driver: the pass being run, the control id counter, the pressed control,
// the offset and clip stack of areas and scroll views, the layout tree and the
// draw list being recorded. Engine internal.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/core/player.h"
#include "platform/engine/core/world.h"
#include "platform/engine/gui/gui_draw_list.h"
#include "platform/engine/gui/gui_layout_tree.h"
#include "platform/engine/gui/gui_skin.h"
#include "platform/engine/math/geometry.h"

namespace engine::gui_internal {

// Where GUI rectangles are placed: the offset from GUI coordinates to screen
// pixels and the visible region (screen pixels).
struct GuiTransform {
  Vector2 offset;
  Rect clip;
};

// A button or toggle: its call-order id in the pass and its screen rectangle.
struct ControlKey {
  int id = -1;
  Rect rect;
  friend bool operator==(const ControlKey& a, const ControlKey& b) {
    return a.id == b.id && a.rect == b.rect;
  }
};

// One open layout group (for recording or for replaying).
struct LayoutFrame {
  LayoutNode::Kind kind;       // what the matching End call must close
  LayoutNode* node = nullptr;  // the group whose children come next; nullptr: skipped
  size_t next = 0;             // replay: index of the next child
  bool implicit = false;       // the implicit screen area
};

class GuiContext {
 public:
  GuiContext();

  void BeginPass(const GuiPass& pass, Vector2 screenSize);
  void EndPass();

  const GuiPass& pass() const { return pass_; }
  GuiPass::Type type() const { return pass_.type; }
  bool isLayout() const { return pass_.type == GuiPass::Type::Layout; }
  bool isRepaint() const { return pass_.type == GuiPass::Type::Repaint; }

  // --- controls ---
  int NextControlId() { return nextControlId_++; }
  const GuiTransform& transform() const { return transforms_.back(); }
  Rect ToScreen(Rect r) const;
  // The pointer of this pass is inside the screen rectangle and its clip.
  bool IsHot(Rect screenRect) const;
  bool IsActive(const ControlKey& key) const { return active_ && *active_ == key; }
  // Applies the click rule for a button or toggle; true when it clicked.
  bool ButtonBehaviour(const ControlKey& key);
  // The state a control is drawn in.
  GuiControlState DrawState(const ControlKey& key, bool on) const;
  // Records a draw command (repaint only; hidden ones are dropped).
  void Draw(GuiDrawKind kind, Rect localRect, const std::string& text, const GUIStyle& style,
            GuiControlState state, bool on);

  // --- areas and scroll views ---
  // Enters a region: `localClip` bounds what is visible, `localOrigin` is
  // where the region's coordinates start (both in the current coordinates).
  void PushTransform(Rect localClip, Vector2 localOrigin);
  // Enters a region that shows nothing (a skipped or not yet laid-out group).
  void PushTransformUnplaced();
  void PopTransform();

  // --- layout ---
  std::vector<std::unique_ptr<LayoutNode>>& roots() { return roots_; }
  LayoutNodePool& nodePool() { return nodePool_; }
  std::vector<LayoutFrame>& frames() { return frames_; }
  size_t nextRoot = 0;  // replay: index of the next root

  // Logs an error once per context: the same mistake made every pass and
  // every frame is reported a single time.
  void ReportOnce(const std::string& message);

  GuiDrawList& drawList() { return drawList_; }

 private:
  GuiPass pass_;
  Vector2 screenSize_;
  int nextControlId_ = 0;
  bool eventUsed_ = false;
  std::optional<ControlKey> active_;
  std::vector<GuiTransform> transforms_;
  std::vector<std::unique_ptr<LayoutNode>> roots_;
  LayoutNodePool nodePool_;  // the nodes of earlier Layout passes
  std::vector<LayoutFrame> frames_;
  GuiDrawList drawList_;
  std::set<std::string> reported_;
};

// The GUI's state for one run, a module of the world: the context the passes
// record into, the skin set by scripts and the draw list of the last repaint.
struct GuiState {
  GuiContext context;
  bool inPass = false;  // true while an OnGUI pass runs
  Ref<GUISkin> skin;
  GuiDrawList lastRepaint;
};

// The current world's GUI state (created on first use).
GuiState& State();

// The context of the pass being run, or nullptr outside OnGUI.
GuiContext* CurrentContext();
// The current context; throws std::logic_error naming `call` outside OnGUI.
GuiContext& RequireContext(const char* call);

// Gives the player its GUI pass driver (once), owned by the player.
void InstallDriver(Player& player);

// Closes the layout groups left open at the end of a pass (reported once).
void CloseOpenLayoutGroups(GuiContext& context);

}  // namespace engine::gui_internal
