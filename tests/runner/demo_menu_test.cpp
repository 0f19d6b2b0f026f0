// The demo's menu scene through arviewer: its scenario's trace shows the
// panel's slides arriving, the content clones on the tracked picture, the
// view mode and torch switches, the clicks with their listeners and sounds,
// and the load of the video scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runner/runner_test_support.h"

using runnertest::BuildIndexOf;
using runnertest::OfKind;
using runnertest::ParseTrace;
using runnertest::ReadFile;
using runnertest::RunArviewer;
using runnertest::ScratchDir;

namespace {

// Relative path: the last test copies this directory itself, so the tests must start in the
// directory that holds examples.
const std::string kDemo = "examples/demo";
const std::string kScenario = "examples/demo/scenarios/menu.txt";

// Outcome of one arviewer run. The exit status and error text are kept beside the trace so that a
// test can assert the one and print the other.
struct MenuRun {
  int status = -1;
  std::string err;
  std::vector<nlohmann::json> trace;
};

// The scenario runs once per process, on the first call, and later calls return the same object.
// The tests that read it therefore share one trace and must not depend on their order. Nothing is
// asserted here: a failed run is reported by the test that checks status.
const MenuRun& Menu() {
  static const MenuRun run = [] {
    MenuRun r;
    const std::string trace = ScratchDir() + "/menu.jsonl";
    // The runner takes the scene as a build index, so the number is looked up from the scene's
    // path instead of being written here.
    const auto exe = RunArviewer({"run", kDemo, "--scene",
                                  std::to_string(BuildIndexOf(kDemo, "scenes/menu.json")),
                                  "--scenario", kScenario, "--trace", trace});
    r.status = exe.status;
    r.err = exe.err;
    r.trace = ParseTrace(ReadFile(trace));
    return r;
  }();
  return run;
}

// Returns a new vector on each call, so a caller that keeps references to records must first keep
// the vector in a local.
std::vector<nlohmann::json> Of(const std::string& kind) {
  return OfKind(Menu().trace, kind);
}

// "op field" of each scene-menu record, with the engine time rounded to 0.1 s.
std::vector<std::string> MenuEvents() {
  // A field is added only when its record has it: op "content" with content "Ball" and target
  // "stones" gives "content Ball on stones". No time goes into a line, so comparing the list
  // checks what happened and in which order, not when.
  std::vector<std::string> out;
  for (const auto& r : Of("scene-menu")) {
    std::string line = r["op"].get<std::string>();
    if (r.contains("at")) line += " " + r["at"].get<std::string>();
    if (r.contains("content")) line += " " + r["content"].get<std::string>();
    // A target that is present but not a string is skipped, because get<std::string> would throw
    // on it.
    if (r.contains("target") && r["target"].is_string())
      line += " on " + r["target"].get<std::string>();
    // dump writes the JSON text, so the number 1 ends the line as "view-mode 1".
    if (r.contains("value")) line += " " + r["value"].dump();
    out.push_back(line);
  }
  return out;
}

TEST(DemoMenu, TheRunEndsAfterTheVideoSceneIsLoaded) {
  ASSERT_EQ(Menu().status, 0) << Menu().err;
  const auto loads = Of("scene-load");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0]["scene"], "scenes/menu.json");
  EXPECT_EQ(loads[1]["scene"], "scenes/video.json");
  EXPECT_EQ(loads[1]["index"], 0);
  // At 60 frames a second the second frame after 10.0 is at 10.033. The tolerance is less than a
  // frame, so 10.017 and 10.050 both fail.
  EXPECT_NEAR(loads[1]["t"].get<double>(), 10.03, 0.01);  // the frame after the click
  EXPECT_EQ(Menu().trace.back()["reason"], "reached-end");
}

TEST(DemoMenu, SlidesArriveContentFollowsTheTrackedPictureAndModesSwitch) {
  // The whole list is compared, so an extra, missing or reordered event fails too.
  EXPECT_EQ(MenuEvents(), (std::vector<std::string>{
                              "slide-arrived origin",
                              "content Ball on stones",    // the choice made before tracking
                              "content Box on stones",     // replaced by the Box button
                              "content-removed Box",       // stones lost
                              "content TallBox on chips",  // chips: the other array
                              "view-mode 1",
                              "slide-arrived rest",
                              "content-removed TallBox",  // nothing tracked
                              "slide-arrived origin",
                          }));
  // The panel is not snapped: it stops within half a unit of its target.
  for (const auto& r : Of("scene-menu")) {
    if (r["op"] != "slide-arrived") continue;
    // An end other than "origin" is taken as the rest position, -420.
    const double target = r["at"] == "origin" ? 0.0 : -420.0;
    EXPECT_LE(std::abs(r["y"].get<double>() - target), 0.5);
    // Exact comparison on purpose: -419.7 passes, while a panel set to exactly -420 fails.
    EXPECT_NE(r["y"].get<double>(), target);
  }
}

TEST(DemoMenu, ClicksRunTheirListenersAndANonInteractableButtonTakesNone) {
  const auto clicks = Of("ui-click");
  // Must stop the test on a mismatch, since the lines below index clicks up to 5.
  ASSERT_EQ(clicks.size(), 9u);
  EXPECT_EQ(clicks[1]["path"], "Canvas/MenuButton");
  EXPECT_EQ(clicks[1]["handled"], false);
  EXPECT_EQ(clicks[1]["reason"], "not interactable");
  EXPECT_EQ(clicks[0]["source"], "tap");
  // Listeners are checked by position, so reordering them in the scene breaks this.
  EXPECT_EQ(clicks[0]["listeners"][1]["method"], "SceneMenuController.SetMenuOpen");
  EXPECT_EQ(clicks[0]["listeners"][1]["argument"], true);
  // The flash toggle's listener gets the toggle's new value.
  EXPECT_EQ(clicks[5]["path"], "Canvas/Panel/Flash");
  EXPECT_EQ(clicks[5]["value"], true);
  EXPECT_EQ(clicks[5]["listeners"][0]["argument"], true);
  bool torch = false, indicator = false;
  // The op is tested first, so "on" is read only from torch records. One matching record is
  // enough, whatever other camera calls the trace holds.
  for (const auto& r : Of("camera"))
    torch |= r["op"] == "CameraDevice.SetFlashTorchMode" && r["on"] == true;
  for (const auto& r : Of("enabled"))
    indicator |= r["path"] == "Canvas/FlashIndicator" && r["value"] == true;
  EXPECT_TRUE(torch);
  EXPECT_TRUE(indicator);
  // Every handled click plays the click sound once.
  int oneShots = 0;
  for (const auto& r : Of("audio")) oneShots += r["op"] == "PlayOneShot" && r["clip"] == "click";
  // Nine clicks less the one refused at index 1.
  EXPECT_EQ(oneShots, 8);
}

TEST(DemoMenu, TheHintShowsOnlyWhileNothingIsTrackedAndTheMenuIsClosed) {
  std::vector<std::string> hint;
  for (const auto& r : Of("active"))
    if (r["path"] == "Canvas/ScanHint") hint.push_back(r["value"].dump());
  // Only the order of the switches is checked, not their times; a repeated value would fail as
  // well.
  EXPECT_EQ(hint, (std::vector<std::string>{"false", "true", "false"}));
}

}  // namespace

TEST(DemoMenu, TheVideoScenesMenuButtonLoadsTheMenuScene) {
  const std::string dir = ScratchDir();
  // Two taps, yet a single ui-click is expected below: the tap at 5.0 leaves no such record.
  runnertest::WriteFile(dir + "/s.txt", "at 5.0 tap 320 1082\nat 6.0 tap 60 40\n");
  const auto exe =
      RunArviewer({"run", kDemo, "--scenario", dir + "/s.txt", "--trace", dir + "/t.jsonl"});
  ASSERT_EQ(exe.status, 0) << exe.err;
  const auto trace = ParseTrace(ReadFile(dir + "/t.jsonl"));
  const auto loads = OfKind(trace, "scene-load");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1]["scene"], "scenes/menu.json");
  const auto clicks = OfKind(trace, "ui-click");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["path"], "SceneCanvas/MenuScene");
  EXPECT_EQ(clicks[0]["listeners"][0]["argument"], BuildIndexOf(kDemo, "scenes/menu.json"));
}

TEST(DemoMenu, CheckRefusesAMenuWithoutItsPanelAndWarnsOfUnevenContentArrays) {
  namespace fs = std::filesystem;
  // One edit of the menu scene and what check must answer. The message starts at "/scenes" because
  // the scratch directory is put before it when it is searched for.
  struct Case {
    const char* field;
    nlohmann::json value;
    int status;
    const char* message;
  };
  // The nullptr becomes a JSON null, so the key stays in the file without a value and check exits
  // with 2. The one-element array only makes the lengths differ, which is reported while the
  // status stays 0.
  const Case cases[] = {
      {"menuPanel", nullptr, 2,
       "/scenes/menu.json: at /objects/3/components/0/fields/menuPanel: "
       "SceneMenuController.menuPanel must be set"},
      {"otherTargetPrefabs", nlohmann::json::array({{{"prefab", "menu-tall-box"}}}), 0,
       "/scenes/menu.json: at /objects/3/components/0: SceneMenuController: firstTargetPrefabs "
       "and otherTargetPrefabs differ in length"},
  };
  for (const Case& c : cases) {
    const std::string dir = ScratchDir() + "/demo";
    // Each case edits its own copy, so the edits do not add up and the demo itself stays
    // unchanged.
    fs::copy(kDemo, dir, fs::copy_options::recursive);
    const std::string scene = dir + "/scenes/menu.json";
    nlohmann::json doc = nlohmann::json::parse(ReadFile(scene));
    // The edit below and the expected messages both rely on the menu being object 3. If the
    // scene's objects are reordered, the test stops here, and both places need the new index.
    ASSERT_EQ(doc["objects"][3]["name"], "Menu");
    doc["objects"][3]["components"][0]["fields"][c.field] = c.value;
    runnertest::WriteFile(scene, doc.dump(1));
    const auto r = RunArviewer({"check", dir});
    EXPECT_EQ(r.status, c.status) << c.field << ": " << r.err;
    EXPECT_NE(r.err.find(dir + c.message), std::string::npos) << r.err;
  }
}
