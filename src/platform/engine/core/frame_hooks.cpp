/*
 * Keeps hooks in one list shared by all phases, and Run picks those of its phase in joining order.
 * New hooks wait in added_ until Compact, which Run calls itself if changes are pending and no
 * pass is running.
 */
#include "platform/engine/core/frame_hooks.h"

namespace engine {

void FrameHooks::Add(FramePhase phase, const void* key, std::function<void()> fn) {
  added_.push_back({phase, key, std::move(fn), false});
  dirty_ = true;
}

// Only marks the hooks, as erasing would shift a list that Run may be walking. Marking added_ too
// means a hook removed before it joined never runs.
void FrameHooks::Remove(const void* key) {
  for (Hook& h : hooks_)
    if (h.key == key) h.removed = true;
  for (Hook& h : added_)
    if (h.key == key) h.removed = true;
  dirty_ = true;
}

void FrameHooks::Run(FramePhase phase) {
  if (dirty_ && !running_) Compact();
  running_ = true;
  for (Hook& h : hooks_) {
    if (h.phase == phase && !h.removed) h.fn();
  }
  running_ = false;
}

void FrameHooks::Compact() {
  if (!dirty_) return;
  std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
  for (Hook& h : added_)
    if (!h.removed) hooks_.push_back(std::move(h));
  added_.clear();
  dirty_ = false;
}

}  // namespace engine
