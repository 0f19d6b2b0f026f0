// Playing a scenario into a Player: which frame each event lands in, what it
// does there, and the checks against the loaded scene.

#include "main/runner/scenario_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/arkit/ar_main_behaviour.h"
#include "platform/arkit/image_target_behaviour.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/selectable.h"
#include "platform/share/share_sheet.h"

using runner::ParseScenario;
using runner::ScenarioError;
using runner::ScenarioPlayer;

namespace {

// Scripts are parsed with this frame length, so a time in seconds times 60 gives the frame the
// tests expect.
constexpr double kFrame = 1.0 / 60.0;

// Writes what the frame's input and messages look like from Update.
class InputProbe : public engine::MonoBehaviour {
 public:
  std::vector<std::string>* journal = nullptr;

  void Update() override {
    const std::string f = "f" + std::to_string(engine::Player::Current().frame()) + " ";
    const engine::Vector3 p = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) Add(f + "down " + Xy(p.x, p.y));
    if (engine::Input::GetMouseButtonUp(0)) Add(f + "up " + Xy(p.x, p.y));
    // Only these two codes are polled: 27, which escape maps to, and 97, the letter a. Another key
    // in a script would leave no line in the journal.
    for (int code : {27, 97}) {
      if (engine::Input::GetKeyDown(code)) Add(f + "keydown " + std::to_string(code));
      if (engine::Input::GetKeyUp(code)) Add(f + "keyup " + std::to_string(code));
    }
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
      const engine::Touch t = engine::Input::GetTouch(i);
      // A line reads finger, phase number, position. The tests expect 0 for began, 1 for moved, 2
      // for a finger holding still and 3 for ended.
      Add(f + "touch " + std::to_string(t.fingerId) + " " +
          std::to_string(static_cast<int>(t.phase)) + " " + Xy(t.position.x, t.position.y));
    }
  }
  void OnApplicationPause(bool paused) override {
    Add("f" + std::to_string(engine::Player::Current().frame()) +
        (paused ? " paused" : " resumed"));
  }

 private:
  // Coordinates are cut to whole numbers, so expected lines hold no decimals; a fraction in a
  // script would not show up in the journal.
  static std::string Xy(float x, float y) {
    return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
  }
  void Add(const std::string& line) {
    // The journal is null from AddComponent until Rig assigns it, so lines before that are
    // dropped.
    if (journal) journal->push_back(line);
  }
};

// A Player with a trace recorder and an input probe.
struct Rig {
  std::vector<engine::TraceRecord> records;  // first: the player's tear-down still writes
  // Also declared before the player, because the probe inside the player holds a pointer to it and
  // members are destroyed in reverse order.
  std::vector<std::string> journal;
  engine::Player player;

  // The sink captures this and the probe keeps the address of journal, so a Rig must stay where it
  // was built and not be copied or moved.
  Rig() : player(engine::PlayerOptions{}) {
    player.SetTraceSink([this](const engine::TraceRecord& r) { records.push_back(r); });
    engine::GameObject::Create("Probe")->AddComponent<InputProbe>()->journal = &journal;
  }
  // Copies the matching records in the order they were written, so an index into the result
  // follows the course of the run.
  std::vector<engine::TraceRecord> Of(const std::string& kind) const {
    std::vector<engine::TraceRecord> out;
    for (const auto& r : records)
      if (r.kind == kind) out.push_back(r);
    return out;
  }
};

// Turns the outcome of Validate into text, with a fixed phrase for success, so that passing and
// failing scripts can share one table of expected strings.
std::string ValidationError(ScenarioPlayer& sp) {
  try {
    sp.Validate("scenes/main.json");
  } catch (const ScenarioError& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(ScenarioPlayer, TapsAndKeysPressInTheirFrameAndReleaseInTheNext) {
  Rig rig;
  // 0.05 s is frame 3 at 60 frames a second, whatever the rounding of 3/60.
  ScenarioPlayer sp(
      ParseScenario("at 0.05 tap 10 20\nframe 5 key escape\nframe 8 keydown a\nframe 9 keyup a\n",
                    "s.txt", kFrame),
      rig.player);
  // Frames count from 0, so twelve steps run frames 0 to 11 and cover the last event, in frame 9.
  rig.player.StepFrames(12);
  // Positions reach the engine bottom-left: y = 1136 - 20.
  EXPECT_EQ(rig.journal,
            (std::vector<std::string>{"f3 down 10,1116", "f4 up 10,1116", "f5 keydown 27",
                                      "f6 keyup 27", "f8 keydown 97", "f9 keyup 97"}));
  // The tap and the key press each count as one applied event although each acts in two frames;
  // their second halves are counted as pending releases instead, and none is left by now.
  EXPECT_EQ(sp.applied(), 4u);
  EXPECT_EQ(sp.remaining(), 0u);
  EXPECT_EQ(sp.pendingReleases(), 0u);

  const auto scenario = rig.Of("scenario");
  ASSERT_EQ(scenario.size(), 4u);
  EXPECT_EQ(scenario[0].frame, 3);
  EXPECT_EQ(scenario[0].fields["line"], 1);
  // The traced text is the event without its "at 0.05" part; the frame of the record tells when it
  // was applied.
  EXPECT_EQ(scenario[0].fields["event"], "tap 10 20");
  EXPECT_EQ(scenario[1].frame, 5);
  EXPECT_EQ(scenario[1].fields["event"], "key escape");
}

TEST(ScenarioPlayer, DownMoveUpAndTouchesAreThatFramesInput) {
  Rig rig;
  ScenarioPlayer sp(ParseScenario("frame 1 down 5 6\nframe 2 move 7 8\nframe 2 up 7 8\n"
                                  "frame 4 touches 0:began:100:36 1:began:200:136\n"
                                  "frame 5 touches 0:moved:110:36 1:ended:200:136\n",
                                  "s.txt", kFrame),
                    rig.player);
  // Runs frames 0 to 6, one more than the last event, to see what becomes of the touches when the
  // script gives no new ones.
  rig.player.StepFrames(7);
  // Script positions count from the top and the engine's from the bottom of an 1136 high screen: 6
  // becomes 1130, 36 becomes 1100 and 136 becomes 1000. The move in frame 2 adds no line of its
  // own, but the up in that frame already reports the new position.
  EXPECT_EQ(rig.journal,
            (std::vector<std::string>{
                "f1 down 5,1130", "f2 up 7,1128", "f4 touch 0 0 100,1100", "f4 touch 1 0 200,1000",
                "f5 touch 0 1 110,1100", "f5 touch 1 3 200,1000",
                // Without new touches the finger left holds still; the ended one goes.
                "f6 touch 0 2 110,1100"}));
}

TEST(ScenarioPlayer, ScreenPauseAndQuitAreStampedWithTheirFrame) {
  Rig rig;
  ScenarioPlayer sp(
      ParseScenario(
          "at 0.1 screen 800 600\nat 0.2 pause\nat 0.25 resume\nat 0.5 quit\nat 0.5 tap 1 1\n",
          "s.txt", kFrame),
      rig.player);
  while (!rig.player.quitRequested() && rig.player.frame() < 100) rig.player.Step();
  // 0.5 s is frame 30 at 60 frames a second. The loop stops on the quit request; its limit of 100
  // frames keeps a lost quit from running on, and would fail here.
  EXPECT_EQ(rig.player.frame(), 30);
  EXPECT_EQ(engine::Screen::width(), 800);
  EXPECT_EQ(engine::Screen::height(), 600);
  EXPECT_FLOAT_EQ(engine::Screen::dpi(), 326.0f);  // kept when the event gives none
  // 0.2 s times 60 is frame 12 and 0.25 s times 60 is frame 15. The tap that follows the quit must
  // not leave a "down" line here.
  EXPECT_EQ(rig.journal, (std::vector<std::string>{"f12 paused", "f15 resumed"}));
  ASSERT_EQ(rig.Of("screen").size(), 1u);
  EXPECT_EQ(rig.Of("screen")[0].frame, 6);
  ASSERT_EQ(rig.Of("quit").size(), 1u);
  EXPECT_EQ(rig.Of("quit")[0].frame, 30);
  // Nothing after the quit is applied, even at the same time.
  EXPECT_EQ(sp.remaining(), 1u);
}

TEST(ScenarioPlayer, TargetStatusesReachTheTrackablesOfThatFrame) {
  Rig rig;
  engine::GameObject::Create("ARCamera")->AddComponent<arkit::ARMainBehaviour>();
  auto* target = engine::GameObject::Create("Stones")->AddComponent<arkit::ImageTargetBehaviour>();
  // The script names the target by this value, "stones", and not by the name of its object,
  // "Stones".
  target->trackableName = "stones";
  ScenarioPlayer sp(ParseScenario("frame 3 target stones tracked\nframe 6 target stones notfound\n",
                                  "s.txt", kFrame),
                    rig.player);
  sp.Validate("scenes/main.json");
  // Four steps run frames 0 to 3, so the event of frame 3 has just been applied. The three steps
  // further down run frames 4 to 6 and reach the second event.
  rig.player.StepFrames(4);
  EXPECT_EQ(target->CurrentStatus(), arkit::TrackableStatus::Tracked);
  rig.player.StepFrames(3);
  EXPECT_EQ(target->CurrentStatus(), arkit::TrackableStatus::NotFound);
  const auto trackable = rig.Of("trackable");
  // Seven frames ran but two records are expected: one for each change of status, none for the
  // frames in which the status stayed as it was.
  ASSERT_EQ(trackable.size(), 2u);
  EXPECT_EQ(trackable[0].frame, 3);
  EXPECT_EQ(trackable[1].frame, 6);
}

TEST(ScenarioPlayer, PosesPlaceTargetsAndTheDeviceBeforeThatFramesUpdate) {
  Rig rig;
  auto* kit = engine::GameObject::Create("ARCamera")->AddComponent<arkit::ARMainBehaviour>();
  engine::GameObject* stones = engine::GameObject::Create("Stones");
  stones->AddComponent<arkit::ImageTargetBehaviour>()->trackableName = "stones";
  stones->transform()->set_eulerAngles({0, 30, 0});
  // What Update sees of the two poses, each frame.
  struct PoseProbe : engine::MonoBehaviour {
    engine::Transform* target = nullptr;
    engine::Transform* camera = nullptr;
    std::vector<engine::Vector3> targetSeen, cameraSeen;
    void Update() override {
      targetSeen.push_back(target->position());
      cameraSeen.push_back(camera->forward());
    }
  };
  auto* probe = engine::GameObject::Create("Probe")->AddComponent<PoseProbe>();
  probe->target = stones->transform();
  probe->camera = kit->transform();
  ScenarioPlayer sp(ParseScenario("frame 1 pose stones 1.5 -2 3\n"
                                  "frame 2 device 0 10 0 90 0 0\n"
                                  "frame 3 pose stones 0 0 -3 0 180 0\n",
                                  "s.txt", kFrame),
                    rig.player);
  sp.Validate("scenes/main.json");
  rig.player.StepFrames(4);

  ASSERT_EQ(probe->targetSeen.size(), 4u);
  EXPECT_EQ(probe->targetSeen[0], engine::Vector3(0, 0, 0)) << "the scene's pose until then";
  EXPECT_EQ(probe->targetSeen[1], engine::Vector3(1.5f, -2, 3));
  EXPECT_EQ(probe->targetSeen[3], engine::Vector3(0, 0, -3));
  EXPECT_NEAR(probe->cameraSeen[1].z, 1.0f, 1e-5f);
  EXPECT_NEAR(probe->cameraSeen[2].y, -1.0f, 1e-5f) << "turned to look down";
  EXPECT_NEAR(stones->transform()->eulerAngles().y, 180.0f, 1e-3f);

  const auto targets = rig.Of("target-pose");
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0].frame, 1);
  EXPECT_EQ(
      targets[0].fields,
      (nlohmann::json{{"target", "stones"}, {"object", "Stones"}, {"position", {1.5, -2.0, 3.0}}}));
  EXPECT_EQ(targets[1].fields["rotation"], (nlohmann::json{0.0, 180.0, 0.0}));
  const auto device = rig.Of("device-pose");
  ASSERT_EQ(device.size(), 1u);
  EXPECT_EQ(device[0].fields, (nlohmann::json{{"object", "ARCamera"},
                                              {"position", {0.0, 10.0, 0.0}},
                                              {"rotation", {90.0, 0.0, 0.0}}}));
}

TEST(ScenarioPlayer, InitErrorsGoToTheArMainBehaviour) {
  Rig rig;
  auto* kit = engine::GameObject::Create("ARCamera")->AddComponent<arkit::ARMainBehaviour>();
  ScenarioPlayer sp(ParseScenario("frame 2 init-error -3\n", "s.txt", kFrame), rig.player);
  sp.Validate("scenes/main.json");
  // Frames 0 to 2: the error code is delivered in the last of them.
  rig.player.StepFrames(3);
  EXPECT_EQ(kit->initError(), -3);
}

TEST(ScenarioPlayer, UiClicksReachTheControlAndAreTraced) {
  Rig rig;
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* close = engine::GameObject::Create("Close");
  close->transform()->SetParent(canvas->transform());
  close->AddComponent<engine::RectTransform>();
  std::vector<int> clicks;
  close->AddComponent<engine::Button>()->onClick.AddListener(
      engine::Delegate<>(&clicks, [&] { clicks.push_back(engine::Player::Current().frame()); }));
  engine::GameObject::Create("Label");  // no control
  ScenarioPlayer sp(
      ParseScenario("frame 1 ui-click Canvas/Close\nframe 2 ui-click Label\n", "s.txt", kFrame),
      rig.player);
  sp.Validate("scenes/main.json");
  rig.player.StepFrames(3);
  EXPECT_EQ(clicks, std::vector<int>{1});
  ASSERT_EQ(rig.Of("ui-click").size(), 2u);
  EXPECT_EQ(rig.Of("ui-click")[0].frame, 1);
  EXPECT_EQ(rig.Of("ui-click")[0].fields["path"], "Canvas/Close");
  EXPECT_EQ(rig.Of("ui-click")[0].fields["handled"], true);
  EXPECT_EQ(rig.Of("ui-click")[1].fields["handled"], false);
  EXPECT_EQ(rig.Of("ui-click")[1].fields["reason"], "not a control");
}

TEST(ScenarioPlayer, ShareResultsCloseTheOpenShareSheetOrAreNotHandled) {
  Rig rig;
  nativeplugins::ShareSheet& sheet = nativeplugins::ShareSheet::Current();
  sheet.set_outputFolder(::testing::TempDir() + "/scenario-player-share");
  std::vector<nativeplugins::eShareResult> results;
  ScenarioPlayer sp(ParseScenario("frame 1 share-result shared\n"
                                  "frame 3 share-result closed\n",
                                  "s.txt", kFrame),
                    rig.player);
  sp.Validate("scenes/main.json");
  rig.player.StepFrames(2);
  sheet.RequestScreenshotShare("hi", {},
                               [&](nativeplugins::eShareResult r) { results.push_back(r); });
  rig.player.StepFrames(3);
  EXPECT_EQ(results, std::vector<nativeplugins::eShareResult>{nativeplugins::eShareResult::CLOSED});
  const auto records = rig.Of("share-result");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].frame, 1);
  EXPECT_EQ(records[0].fields["result"], "SHARED");
  EXPECT_EQ(records[0].fields["handled"], false);
  EXPECT_EQ(records[1].frame, 3);
  EXPECT_EQ(records[1].fields["result"], "CLOSED");
  EXPECT_EQ(records[1].fields["handled"], true);
}

TEST(ScenarioPlayer, AProbeTracesWhatTheObjectShowsBeforeTheFramesUpdates) {
  Rig rig;
  engine::GameObject* lens = engine::GameObject::Create("Lens");
  lens->transform()->set_position({0.1f, 1, -4});
  lens->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
  auto* camera = lens->AddComponent<engine::Camera>();
  camera->set_fieldOfView(45);
  auto* pane = engine::GameObject::Create("Pane")->AddComponent<engine::MeshRenderer>();
  engine::Material* asset = engine::Material::Create("glass");
  pane->set_sharedMaterials({asset, nullptr});
  pane->material()->set_renderQueue(3000);
  ScenarioPlayer sp(ParseScenario("frame 1 probe Lens\nframe 1 probe Pane\n", "s.txt", kFrame),
                    rig.player);
  rig.player.Step();
  camera->set_fieldOfView(30);  // between frames: what frame 1 starts with
  rig.player.Step();
  camera->set_fieldOfView(20);
  ASSERT_EQ(rig.Of("probe").size(), 2u);
  EXPECT_EQ(rig.Of("probe")[0].frame, 1);
  EXPECT_EQ(rig.Of("probe")[0].fields,
            nlohmann::json::parse(R"({"path": "Lens", "object": "Lens", "active": true,
              "position": [0.1, 1.0, -4.0], "rotation": [0.0, 90.0, 0.0], "components": ["Camera"],
              "fieldOfView": 30.0})"));
  const nlohmann::json materials = {{{"name", "glass (Instance)"}, {"renderQueue", 3000}}, nullptr};
  EXPECT_EQ(rig.Of("probe")[1].fields["materials"], materials);
  EXPECT_EQ(asset->renderQueue(), 2000);
}

TEST(ScenarioPlayer, ValidationNamesTheLineAndWhatTheSceneLacks) {
  Rig rig;
  auto* target = engine::GameObject::Create("Stones")->AddComponent<arkit::ImageTargetBehaviour>();
  target->trackableName = "stones";
  engine::GameObject::Create("Chips")
      ->AddComponent<arkit::ImageTargetBehaviour>()
      ->gameObject()
      ->SetActive(false);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  panel->transform()->SetParent(canvas->transform());
  panel->SetActive(false);

  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"at 0 target stones tracked\nat 1 target Chips detected\n", "(no error)"},
      {"at 0 target stones tracked\nat 1 target tarmac tracked\n",
       "s.txt:2: the scene scenes/main.json has no image target named \"tarmac\" (it has "
       "\"stones\", "
       "\"Chips\")"},
      // Inactive objects count: a panel may be shown later.
      {"at 0 ui-click Canvas/Panel\n", "(no error)"},
      {"at 0 ui-click Canvas/Menu\n",
       "s.txt:1: the scene scenes/main.json has no object at the path \"Canvas/Menu\""},
      {"at 0 ui-click Panel\n",
       "s.txt:1: the scene scenes/main.json has no object at the path \"Panel\""},
      {"at 0 probe Canvas/Panel\n", "(no error)"},
      {"at 0 probe Canvas/Menu\n",
       "s.txt:1: the scene scenes/main.json has no object at the path \"Canvas/Menu\""},
      {"at 0 init-error 2\n",
       "s.txt:1: the scene scenes/main.json has no ARMainBehaviour to report the error to"},
      {"at 0 pose stones 0 0 3\nat 1 pose Chips 1 2 3 0 0 0\n", "(no error)"},
      {"at 0 pose tarmac 0 0 3\n",
       "s.txt:1: the scene scenes/main.json has no image target named \"tarmac\" (it has "
       "\"stones\", \"Chips\")"},
      {"at 0 device 0 10 0 90 0 0\n",
       "s.txt:1: the scene scenes/main.json has no AR camera (an object with an ARMainBehaviour) "
       "to move"},
  };
  for (const Case& c : cases) {
    ScenarioPlayer sp(ParseScenario(c.script, "s.txt", kFrame), rig.player);
    EXPECT_EQ(ValidationError(sp), c.message) << c.script;
  }
}

TEST(ScenarioPlayer, AUiClickPathMayNameAnObjectOfAnotherSceneOfTheBuildList) {
  Rig rig;
  const std::string second =
      std::string(ARVIEWER_SOURCE_DIR) + "/tests/runner/fixtures/targets/scenes/second.json";
  ScenarioPlayer sp(ParseScenario("at 0 ui-click Second\n", "s.txt", kFrame), rig.player);
  EXPECT_EQ(ValidationError(sp),
            "s.txt:1: the scene scenes/main.json has no object at the path \"Second\"");
  sp.AllowPathsOf({second});
  EXPECT_EQ(ValidationError(sp), "(no error)");
  ScenarioPlayer deeper(ParseScenario("at 0 ui-click Second/Child\n", "s.txt", kFrame), rig.player);
  deeper.AllowPathsOf({second});
  EXPECT_NE(ValidationError(deeper), "(no error)");
}
