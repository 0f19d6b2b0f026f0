#pragma once
// Scenario scripts: the events that drive a headless run (format:
// docs/scenario-format.md). One event per line, placed by engine time or by
// frame number:
//
//   # the start image, then a tap on the middle of the screen
//   at 0.5 screen 640 1136 dpi 326
//   at 4.2 tap 320 568
//   frame 300 target stones tracked
//
// Parsing checks everything that the text alone decides (events, arguments,
// time order); the names an event refers to (a target, an object path) are
// checked against the loaded scene by ScenarioPlayer::Validate.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/arkit/trackable_status.h"
#include "platform/engine/core/input.h"
#include "platform/engine/math/vector.h"

namespace runner {

enum class EventType {
  Screen,
  Tap,
  Down,
  Up,
  Move,
  Key,
  KeyDown,
  KeyUp,
  Touches,
  Target,
  Pose,
  Device,
  Pause,
  Resume,
  InitError,
  FullscreenClose,
  UiClick,
  ShareResult,
  Probe,
  Quit,
};

// The event's word in a script ("tap", "fullscreen-close").
const char* EventName(EventType type);

struct ScenarioTouch {
  int fingerId = 0;
  engine::TouchPhase phase = engine::TouchPhase::Began;
  float x = 0.0f;  // top-left pixels
  float y = 0.0f;
};

struct ScenarioEvent {
  int line = 0;          // from 1
  bool byFrame = false;  // placed with `frame N` rather than `at SECONDS`
  double time = 0.0;     // `at SECONDS`
  int frame = 0;         // `frame N`
  EventType type = EventType::Quit;
  std::string text;  // the event as written, without its placement (for log and trace)

  float x = 0.0f;  // tap, down, up, move: top-left pixels
  float y = 0.0f;
  int width = 0;  // screen
  int height = 0;
  std::optional<float> dpi;
  int keyCode = 0;   // key, keydown, keyup
  std::string name;  // target name, object path (ui-click, probe), share result
  arkit::TrackableStatus status = arkit::TrackableStatus::NotFound;  // target
  int code = 0;                                                      // init-error
  std::vector<ScenarioTouch> touches;                                // touches
  engine::Vector3 position;                 // pose, device: world position, scene units
  std::optional<engine::Vector3> rotation;  // pose (optional), device: Euler degrees

  // Engine time at which the event is due, frames counted at `frameTime`.
  double DueTime(double frameTime) const { return byFrame ? frame * frameTime : time; }
};

struct Scenario {
  std::string file;  // the name used in messages
  std::vector<ScenarioEvent> events;

  // Engine time of the last event (0 without events).
  double LastEventTime(double frameTime) const;
};

// A mistake in a scenario: "FILE:LINE: reason", or "FILE: reason" for the
// file as a whole (line 0).
class ScenarioError : public std::runtime_error {
 public:
  ScenarioError(std::string file, int line, std::string reason);
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  int line_ = 0;
  std::string reason_;
};

// Parses a script. `frameTime` places `frame N` events in time for the order
// check (events must come in time order). Throws ScenarioError.
Scenario ParseScenario(std::string_view text, const std::string& file, double frameTime);
// Reads and parses a script file; a missing or unreadable file is a ScenarioError.
Scenario LoadScenario(const std::string& path, double frameTime);

// A key by name ("escape", "back", "menu", "space", "return", "a", "7") or by
// its code as a number; case is ignored.
std::optional<int> ParseKeyName(std::string_view name);

}  // namespace runner
