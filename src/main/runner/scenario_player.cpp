/*
 * Checks a parsed scenario against the loaded scene, then feeds its events to the player from a
 * frame-start hook. Validate walks the events without applying them; OnFrameStart first sends the
 * releases owed from earlier frames, then passes each due event to Apply in script order. The
 * cursor next_ only moves forward, so an event is applied at most once. Apply may add to
 * releases_, which a later frame start works off. Objects are looked up anew when an event is
 * applied, since the scene can differ from the one Validate saw.
 */
#include "main/runner/scenario_player.h"

#include <algorithm>
#include <charconv>

#include "main/runner/probe.h"
#include "main/runner/scene_path.h"
#include "platform/arkit/ar_main_behaviour.h"
#include "platform/arkit/scripted_tracking.h"
#include "platform/arkit/trackable_behaviour.h"
#include "platform/engine/core/application.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/event_system.h"
#include "platform/share/share_sheet.h"
#include "platform/videoplayer/native_video_player.h"

namespace runner {

namespace {

// The first ARMainBehaviour of the scene in creation order, active or not.
arkit::ARMainBehaviour* FindArMain() {
  for (engine::Component* c : engine::ObjectRegistry::Current().componentsInOrder()) {
    auto* main = dynamic_cast<arkit::ARMainBehaviour*>(c);
    // Components without an object or on a prefab are passed over: only an instance in the scene
    // can be moved or told of an error.
    if (main && main->gameObject() && !main->gameObject()->isPrefab()) return main;
  }
  return nullptr;
}

// Builds the tail of Validate's message about an unknown target, such as: it has "stones", "map".
std::string TargetNames() {
  std::string names;
  for (engine::Component* c : engine::ObjectRegistry::Current().componentsInOrder()) {
    auto* t = dynamic_cast<arkit::TrackableBehaviour*>(c);
    if (!t || !t->gameObject() || t->gameObject()->isPrefab()) continue;
    const std::string name = '"' + t->TrackableName() + '"';
    // The search includes the quotes, so "stone" is not taken for a repeat of "stones"; targets
    // that share a name are listed once.
    if (names.find(name) != std::string::npos) continue;
    names += (names.empty() ? "" : ", ") + name;
  }
  return names.empty() ? "it has none" : "it has " + names;
}

// The scene's image targets with this trackable name, active or not.
std::vector<arkit::TrackableBehaviour*> TargetsNamed(const std::string& name) {
  std::vector<arkit::TrackableBehaviour*> out;
  for (engine::Component* c : engine::ObjectRegistry::Current().componentsInOrder()) {
    auto* t = dynamic_cast<arkit::TrackableBehaviour*>(c);
    if (t && t->gameObject() && !t->gameObject()->isPrefab() && t->TrackableName() == name)
      out.push_back(t);
  }
  return out;
}

// A float as the shortest decimal that reads back to it (106.7, not 106.69999694824219).
double Shortest(float v) {
  char buf[32];
  // The float overload picks the fewest digits that identify a float. Reading those digits back as
  // a double gives the double that JSON prints just as briefly; a plain float-to-double conversion
  // would bring the long tail back.
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  double d = 0.0;
  std::from_chars(buf, end, d);
  return d;
}

nlohmann::json Triple(engine::Vector3 v) {
  return nlohmann::json::array({Shortest(v.x), Shortest(v.y), Shortest(v.z)});
}

// Puts an object at a world pose; without a rotation it keeps its own.
nlohmann::json Place(engine::GameObject* go, engine::Vector3 position,
                     const std::optional<engine::Vector3>& rotation) {
  engine::Transform* t = go->transform();
  t->set_position(position);
  if (rotation) t->set_rotation(engine::Quaternion::Euler(*rotation));
  // The record holds the values the script asked for, not values read back from the transform, so
  // rounding in the hierarchy's arithmetic cannot show in the trace.
  nlohmann::json fields = {{"object", go->hierarchyPath()}, {"position", Triple(position)}};
  if (rotation) fields["rotation"] = Triple(*rotation);
  return fields;
}

}  // namespace

ScenarioPlayer::ScenarioPlayer(Scenario scenario, engine::Player& player)
    : scenario_(std::move(scenario)), player_(player) {
  // The hook is registered under this object's address, by which the destructor removes it. The
  // lambda holds the same address, which stays valid because the player object can be neither
  // copied nor moved.
  player_.AddFrameHook(engine::FramePhase::FrameStart, this, [this] { OnFrameStart(); });
}

ScenarioPlayer::~ScenarioPlayer() {
  player_.RemoveFrameHooks(this);
}

void ScenarioPlayer::Validate(const std::string& sceneName) const {
  const arkit::ScriptedTracking& tracking = arkit::ScriptedTracking::Instance();
  for (const ScenarioEvent& e : scenario_.events) {
    switch (e.type) {
      case EventType::Target:
      case EventType::Pose:
        // The name is looked up in the scripted tracking, while the names offered in the message
        // are gathered from the scene's components.
        if (!tracking.HasTarget(e.name)) {
          std::string reason =
              "the scene " + sceneName + " has no image target named \"" + e.name + "\" (";
          reason += TargetNames();
          reason += ')';
          throw ScenarioError(scenario_.file, e.line, reason);
        }
        break;
      case EventType::UiClick:
      case EventType::Probe:
        // The live scene is searched first, and scene files are read only when it lacks the path.
        // With no other scenes given, none_of is true and a missing path throws at once, so
        // AllowPathsOf has to be called before this. Probe paths get the same allowance as clicks.
        if (!FindScenePath(e.name) &&
            std::none_of(otherScenes_.begin(), otherScenes_.end(),
                         [&](const std::string& f) { return SceneFileHasPath(f, e.name); })) {
          throw ScenarioError(
              scenario_.file, e.line,
              "the scene " + sceneName + " has no object at the path \"" + e.name + "\"");
        }
        break;
      case EventType::InitError:
        if (!FindArMain()) {
          throw ScenarioError(
              scenario_.file, e.line,
              "the scene " + sceneName + " has no ARMainBehaviour to report the error to");
        }
        break;
      case EventType::Device:
        if (!FindArMain()) {
          throw ScenarioError(scenario_.file, e.line,
                              "the scene " + sceneName +
                                  " has no AR camera (an object with an ARMainBehaviour) to move");
        }
        break;
      default:
        break;
    }
  }
}

bool ScenarioPlayer::Due(const ScenarioEvent& e) const {
  if (e.byFrame) return player_.frame() >= e.frame;
  // The margin absorbs rounding in a summed clock: ten steps of 0.1 add up to 0.9999999999999999,
  // and an event at 1.0 is still due in that frame, not one later.
  return player_.time() >= e.time - 1e-9;
}

void ScenarioPlayer::OnFrameStart() {
  // Releases first: they belong to presses of earlier frames.
  if (!releases_.empty()) {
    std::vector<Release> due;
    std::vector<Release> later;
    // A tap in frame 10 stores frame 11. Comparing with <= also sends a release whose exact frame
    // number was passed over.
    for (const Release& r : releases_) (r.frame <= player_.frame() ? due : later).push_back(r);
    releases_ = std::move(later);
    for (const Release& r : due) {
      if (r.key) {
        player_.QueueKeyUp(r.code);
      } else {
        player_.QueueMouseUp(r.position);
      }
    }
  }
  // One frame may apply several events. The loop stops at the first that is not due, which relies
  // on the parser's time order: an early event behind a later one would wait for it.
  while (next_ < scenario_.events.size() && Due(scenario_.events[next_])) {
    const ScenarioEvent& e = scenario_.events[next_++];
    player_.EmitTrace("scenario", {{"line", e.line}, {"event", e.text}});
    Apply(e);
    // Events after a quit stay unapplied, even those due in this frame, and count in remaining().
    if (player_.quitRequested()) break;
  }
}

void ScenarioPlayer::Apply(const ScenarioEvent& e) {
  const engine::Vector2 at(e.x, e.y);
  switch (e.type) {
    case EventType::Screen:
      // Without a dpi in the script the screen keeps its current one.
      player_.SetScreen(e.width, e.height, e.dpi.value_or(player_.screen().dpi));
      break;
    case EventType::Tap:
      player_.QueueMouseDown(at);
      // The release repeats the tap's own position, so a move event in between does not shift it.
      // OnFrameStart handles releases before events, so one added here waits for a later frame.
      releases_.push_back({player_.frame() + 1, false, 0, at});
      break;
    // No release is scheduled here: the button stays down until the script gives its own `up`. The
    // same holds for `keydown` and `keyup`.
    case EventType::Down:
      player_.QueueMouseDown(at);
      break;
    case EventType::Up:
      player_.QueueMouseUp(at);
      break;
    case EventType::Move:
      player_.QueueMouseMove(at);
      break;
    case EventType::Key:
      player_.QueueKeyDown(e.keyCode);
      releases_.push_back({player_.frame() + 1, true, e.keyCode, {}});
      break;
    case EventType::KeyDown:
      player_.QueueKeyDown(e.keyCode);
      break;
    case EventType::KeyUp:
      player_.QueueKeyUp(e.keyCode);
      break;
    case EventType::Touches: {
      std::vector<engine::Touch> touches;
      for (const ScenarioTouch& t : e.touches) {
        engine::Touch touch;
        touch.fingerId = t.fingerId;
        touch.position = engine::Vector2(t.x, t.y);
        touch.phase = t.phase;
        touches.push_back(touch);
      }
      player_.QueueTouches(std::move(touches));
      break;
    }
    case EventType::Target:
      arkit::ScriptedTracking::Instance().SetStatus(e.name, e.status);
      break;
    case EventType::Pose: {
      const std::vector<arkit::TrackableBehaviour*> targets = TargetsNamed(e.name);
      // Validate may have accepted the name for a scene that has since been replaced, so a miss is
      // traced and the run goes on.
      if (targets.empty()) {
        player_.EmitTrace("scenario-missed",
                          {{"line", e.line}, {"reason", "no image target named " + e.name}});
      }
      // Several objects may carry the same trackable name; each is placed and gets its own record.
      for (arkit::TrackableBehaviour* t : targets) {
        nlohmann::json fields = Place(t->gameObject(), e.position, e.rotation);
        fields["target"] = e.name;
        player_.EmitTrace("target-pose", std::move(fields));
      }
      break;
    }
    case EventType::Device:
      if (arkit::ARMainBehaviour* main = FindArMain()) {
        player_.EmitTrace("device-pose", Place(main->gameObject(), e.position, e.rotation));
      } else {
        player_.EmitTrace("scenario-missed",
                          {{"line", e.line}, {"reason", "no ARMainBehaviour in the scene"}});
      }
      break;
    case EventType::Pause:
      player_.SetPaused(true);
      break;
    case EventType::Resume:
      player_.SetPaused(false);
      break;
    case EventType::InitError:
      if (arkit::ARMainBehaviour* main = FindArMain()) {
        main->ReportInitError(e.code);
      } else {
        player_.EmitTrace("scenario-missed",
                          {{"line", e.line}, {"reason", "no ARMainBehaviour in the scene"}});
      }
      break;
    case EventType::FullscreenClose:
      videoplayer::FullscreenPlayback::CloseAll();
      break;
    // The path goes along with the object found, which is null when the current scene has no
    // match.
    case EventType::UiClick:
      // Clicked with this frame's pointer events, after input and before
      // Update; the event system traces the outcome.
      engine::EventSystem::Current().QueueClick(FindScenePath(e.name), e.name);
      break;
    case EventType::ShareResult: {
      // The name was checked when the scenario was read.
      const auto result = nativeplugins::ParseShareResult(e.name);
      // `handled` is false both when the name does not parse, in which case the share sheet is not
      // asked, and when the sheet does not take the result.
      const bool handled = result && nativeplugins::ShareSheet::Current().Report(*result);
      player_.EmitTrace("share-result", {{"result", e.name}, {"handled", handled}});
      break;
    }
    case EventType::Probe:
      if (const engine::GameObject* go = FindScenePath(e.name)) {
        nlohmann::json record = ProbeRecord(*go);
        // Set after ProbeRecord, so the path as the script wrote it replaces any field of that
        // name.
        record["path"] = e.name;
        player_.EmitTrace("probe", std::move(record));
      } else {
        player_.EmitTrace(
            "scenario-missed",
            {{"line", e.line}, {"reason", "no object at the path \"" + e.name + "\""}});
      }
      break;
    case EventType::Quit:
      engine::Application::Quit();
      break;
  }
}

}  // namespace runner
