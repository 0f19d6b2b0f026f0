#pragma once
// The run's behaviours in creation order (the message order), with one list
// per per-frame message so that a pass visits only the behaviours that
// override it. Every pass walks a snapshot of its list: a behaviour added
// during a pass waits for the next one; one destroyed during a pass is
// skipped from then on.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/core/object.h"

namespace engine {

class MonoBehaviour;

class BehaviourLists {
 public:
  explicit BehaviourLists(const ObjectRegistry& objects);

  // `messages` says which per-frame messages the type overrides
  // (MonoBehaviour::MessagesOf).
  void Register(MonoBehaviour* b, unsigned messages);
  // Counts behaviours destroyed, so the lists are compacted before the next pass.
  void NoteDestroyed(size_t count) { dead_ += count; }

  // Start for the behaviours awake, enabled and active that have not started;
  // those still waiting (disabled or inactive) stay listed, in order.
  void RunStart();
  // One fixed step: FixedUpdate for started, enabled and active behaviours.
  void RunFixedUpdate();
  // Update for started, enabled and active behaviours.
  void RunUpdate();
  // OnGUI for started, enabled and active behaviours (one GUI pass).
  void RunOnGUI();
  // Every registered behaviour, in creation order (a copy: callers may
  // create or destroy behaviours while walking it).
  std::vector<ObjectHandle> All() const { return all_; }

  // Drops destroyed behaviours from the lists (cheap when none died).
  void Compact();

 private:
  const std::vector<ObjectHandle>& Snapshot(const std::vector<ObjectHandle>& list);
  // Whether each updater gets Update (started, enabled, active), read from
  // the behaviours and their objects.
  void RefreshRunnable();

  const ObjectRegistry& objects_;
  std::vector<ObjectHandle> all_;
  std::vector<ObjectHandle> unstarted_;      // awaiting Start
  std::vector<ObjectHandle> updaters_;       // override Update
  std::vector<MonoBehaviour*> updaterPtrs_;  // same order as updaters_
  // Same order: 1 where the behaviour gets Update, as of `runnableAt_` (the
  // registry's state-change count). Kept here so that a steady frame reads
  // one byte per behaviour instead of its flags and its object's.
  std::vector<uint8_t> runnable_;
  uint64_t runnableAt_ = 0;
  bool updating_ = false;  // no compaction while Update runs: the pass walks by index
  std::vector<ObjectHandle> fixedUpdaters_;  // override FixedUpdate
  std::vector<ObjectHandle> guiDrawers_;     // override OnGUI
  std::vector<ObjectHandle> snapshot_;
  size_t dead_ = 0;
};

}  // namespace engine
