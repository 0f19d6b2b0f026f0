#pragma once
// Platform modules' frame hooks: functions run by the frame loop at a named
// point of every frame (see Player for where each phase runs).

#include <functional>
#include <vector>

namespace engine {

enum class FramePhase {
  FrameStart,    // after the scene load, before Start (the scenario's events, audio)
  BeforeUpdate,  // after the input step, before Update (the AR kit's tracking update)
  EndOfFrame,    // after the end-of-frame coroutines
};

class FrameHooks {
 public:
  // Runs `fn` at `phase` each frame until removed by its key. A hook joins at
  // the end of the frame, so one added by a hook never shifts the list being run.
  void Add(FramePhase phase, const void* key, std::function<void()> fn);
  // Removes every hook added with `key`; a removed hook does not run again,
  // also later in the current pass.
  void Remove(const void* key);
  void Run(FramePhase phase);
  // Joins the hooks added and drops the removed ones (end of frame).
  void Compact();

 private:
  struct Hook {
    FramePhase phase;
    const void* key;
    std::function<void()> fn;
    bool removed = false;
  };
  std::vector<Hook> hooks_;
  std::vector<Hook> added_;
  bool dirty_ = false;
  bool running_ = false;
};

}  // namespace engine
