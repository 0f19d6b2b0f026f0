#pragma once
// Helpers for the kit's tests: a Player with a trace recorder, an AR camera
// object, image targets and a handler that writes what it hears to a journal.

#include <memory>
#include <string>
#include <vector>

#include "platform/arkit/ar_main_behaviour.h"
#include "platform/arkit/image_target_behaviour.h"
#include "platform/arkit/trackable_event_handler.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"

namespace arkittest {

// Lines that the test's probes write, in the order the engine makes them.
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

// A Player that keeps every trace record.
class TracedPlayer {
 public:
  explicit TracedPlayer(engine::PlayerOptions options = {}) : player_(std::move(options)) {
    player_.SetTraceSink([this](const engine::TraceRecord& r) { records_.push_back(r); });
  }
  engine::Player& player() { return player_; }
  void Step() { player_.Step(); }
  // The records of one kind, in order.
  std::vector<engine::TraceRecord> Of(const std::string& kind) const;
  // The "op" field of every "camera" record, in order.
  std::vector<std::string> CameraOps() const;
  void Clear() { records_.clear(); }

 private:
  // Declared first: the Player's tear-down still writes records.
  std::vector<engine::TraceRecord> records_;
  engine::Player player_;
};

// An active object named "ARCamera" with the main AR behaviour.
arkit::ARMainBehaviour* MakeKit(const std::string& name = "ARCamera");
// An active object with an image-target behaviour under that name.
arkit::ImageTargetBehaviour* MakeTarget(const std::string& name, bool refuseExtended = false);

// A behaviour that handles a trackable's status changes and writes
// "<label> <from>-><to>" for each, and "<label>.Update <status>" in Update.
class HandlerProbe : public engine::MonoBehaviour, public arkit::ITrackableEventHandler {
 public:
  Journal* journal = nullptr;
  std::string label = "probe";
  engine::Ref<arkit::TrackableBehaviour> watched;
  void OnTrackableStatusChanged(arkit::TrackableStatus previousStatus,
                                arkit::TrackableStatus newStatus) override;
  void Update() override;
};

}  // namespace arkittest
