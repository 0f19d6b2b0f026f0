#pragma once
// Plays a scenario into a Player: each event is applied at the start of the
// frame whose engine time (or number, for `frame N`) first reaches it, from a
// frame hook that runs after the scene load of that frame and before Start,
// input and Update, so queued input is this frame's input and every record an
// event causes carries this frame's number and time.
//
// Each applied event is traced as a "scenario" record (line and event text)
// before what it causes. `tap` and `key` press in their frame and release in
// the next.

#include <cstddef>
#include <string>
#include <vector>

#include "main/runner/scenario.h"
#include "platform/engine/core/player.h"

namespace runner {

class ScenarioPlayer {
 public:
  // Installs the frame hook on `player`; both must outlive this object's use
  // in frames (the destructor removes the hook).
  ScenarioPlayer(Scenario scenario, engine::Player& player);
  ~ScenarioPlayer();
  ScenarioPlayer(const ScenarioPlayer&) = delete;
  ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;

  // Checks what the events name against the loaded scene (`sceneName` in
  // messages): image targets, object paths, an ARMainBehaviour for
  // init-error. Throws ScenarioError naming the first line at fault.
  // A `ui-click` path may also name an object of one of `sceneFiles` (files
  // on disk): the scenario may reach it after a level load.
  void Validate(const std::string& sceneName) const;
  void AllowPathsOf(std::vector<std::string> sceneFiles) { otherScenes_ = std::move(sceneFiles); }

  const Scenario& scenario() const { return scenario_; }
  size_t applied() const { return next_; }
  size_t remaining() const { return scenario_.events.size() - next_; }
  // Releases of taps and keys still to come.
  size_t pendingReleases() const { return releases_.size(); }

 private:
  struct Release {
    int frame = 0;
    bool key = false;
    int code = 0;
    engine::Vector2 position;
  };
  void OnFrameStart();
  bool Due(const ScenarioEvent& e) const;
  void Apply(const ScenarioEvent& e);

  Scenario scenario_;
  engine::Player& player_;
  size_t next_ = 0;
  std::vector<Release> releases_;
  std::vector<std::string> otherScenes_;
};

}  // namespace runner
