// The demo project through arviewer: the tour's trace (view states at their
// times, the video's commands and statuses, the pause after the loss, the
// quit) and a few small scenarios of the demo scene.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "runner/runner_test_support.h"

using runnertest::OfKind;
using runnertest::ParseTrace;
using runnertest::ReadFile;
using runnertest::RunArviewer;
using runnertest::ScratchDir;
using runnertest::WriteFile;

namespace {

const std::string kDemo = "examples/demo";
const std::string kTour = "examples/demo/scenarios/tour.txt";
constexpr double kFrame = 1.0 / 60.0;

std::vector<nlohmann::json> RunDemo(const std::string& scenario, const std::string& dir,
                                    int expectedStatus = 0) {
  const std::string trace = dir + "/trace.jsonl";
  const auto r = RunArviewer({"run", kDemo, "--scenario", scenario, "--trace", trace});
  EXPECT_EQ(r.status, expectedStatus) << r.err;
  return ParseTrace(ReadFile(trace));
}

// (name, engine time) of every view record.
std::vector<std::pair<std::string, double>> Views(const std::vector<nlohmann::json>& trace) {
  std::vector<std::pair<std::string, double>> out;
  for (const auto& r : OfKind(trace, "view")) out.emplace_back(r["view"], r["t"].get<double>());
  return out;
}

// The records of one video player's file, of a kind.
std::vector<nlohmann::json> OfPlayer(const std::vector<nlohmann::json>& trace,
                                     const std::string& kind, const std::string& file) {
  std::vector<nlohmann::json> out;
  for (const auto& r : OfKind(trace, kind))
    if (r.value("player", "") == file) out.push_back(r);
  return out;
}

}  // namespace

TEST(DemoTour, TheProjectChecksClean) {
  const auto r = RunArviewer({"check", kDemo});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "examples/demo: ok: 3 scenes, 4 prefabs, 26 resources, 2 videos\n") << r.err;
}

TEST(DemoTour, ViewStatesComeInOrderAtTheirTimes) {
  const auto trace = RunDemo(kTour, ScratchDir());
  const auto views = Views(trace);
  const std::vector<std::string> names = {"Splash",  "Info",       "CameraView",
                                          "Options", "CameraView", "Info"};
  ASSERT_EQ(views.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(views[i].first, names[i]) << i;
  EXPECT_DOUBLE_EQ(views[0].second, 0.0);
  EXPECT_NEAR(views[1].second, 4.0, kFrame / 2);  // the splash lasts four seconds
  EXPECT_NEAR(views[2].second, 5.0 + kFrame,
              kFrame / 2);  // OK pressed at 5.0, released a frame later
  EXPECT_NEAR(views[3].second, 18.2 + kFrame, kFrame / 2);  // the second release of the double tap
  EXPECT_NEAR(views[4].second, 20.0 + kFrame, kFrame / 2);  // a choice in the menu closes it
  EXPECT_NEAR(views[5].second, 27.0, kFrame / 2);           // the back key in the camera view
}

TEST(DemoTour, TheStonesVideoPlaysPausesResumesAndGoesFullScreen) {
  const auto trace = RunDemo(kTour, ScratchDir());
  std::vector<std::pair<int, double>> statuses;  // (to, t)
  for (const auto& r : OfPlayer(trace, "video-status", "stones.mp4"))
    statuses.emplace_back(r["to"].get<int>(), r["t"].get<double>());
  // Ready after the load; playing when found; paused and resumed by taps;
  // paused after the loss and resumed when found again; paused by the double
  // tap; full screen after the tap with the option on; ready when closed.
  const std::vector<int> expected = {4, 3, 1, 3, 1, 3, 1, 7, 4};
  ASSERT_EQ(statuses.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(statuses[i].first, expected[i]) << i;
  EXPECT_NEAR(statuses[1].second, 6.0, kFrame / 2);  // found at 6.0
  // A single tap counts once half a second passed after its release without another.
  EXPECT_GT(statuses[2].second, 9.5);
  EXPECT_LT(statuses[2].second, 9.6);
  EXPECT_GT(statuses[3].second, 11.5);
  EXPECT_LT(statuses[3].second, 11.6);
  // Lost at 13.0: the video pauses only after more than two seconds lost.
  EXPECT_GT(statuses[4].second, 15.0);
  EXPECT_LT(statuses[4].second, 15.0 + 2 * kFrame);
  EXPECT_NEAR(statuses[5].second, 16.0, kFrame / 2);  // found again: resumed
  EXPECT_NEAR(statuses[7].second, 22.5 + 2 * kFrame + 0.3,
              2 * kFrame);                            // 0.3 s after the hand-over starts
  EXPECT_NEAR(statuses[8].second, 25.0, kFrame / 2);  // the user closed the full-screen player

  // The commands that did it, in order.
  std::vector<std::string> ops;
  for (const auto& r : OfPlayer(trace, "video", "stones.mp4")) {
    const std::string op = r["op"];
    if (op == "SetVideoTextureID") continue;
    ops.push_back(op + (op == "Play" ? (r["fullScreen"].get<bool>() ? " full" : " texture") : ""));
  }
  const std::vector<std::string> expectedOps = {
      "Init",         "Load",  "Play texture", "Pause",  "Play texture", "Pause",
      "Play texture", "Pause", "Pause",        "SeekTo", "Play full",    "FullscreenClose"};
  EXPECT_EQ(ops, expectedOps);

  // The chips video waits for a tap: it never plays.
  for (const auto& r : OfPlayer(trace, "video-status", "chips.mp4")) EXPECT_NE(r["to"], 3);
}

TEST(DemoTour, TargetsAreFoundAndLostWhenTheScenarioSays) {
  const auto trace = RunDemo(kTour, ScratchDir());
  std::vector<std::string> changes;
  for (const auto& r : OfKind(trace, "trackable")) {
    changes.push_back(r["target"].get<std::string>() + " " + r["to"].get<std::string>() + " " +
                      std::to_string(r["frame"].get<int>()));
  }
  EXPECT_EQ(changes, (std::vector<std::string>{"stones Tracked 360", "chips Detected 390",
                                               "chips NotFound 480", "stones NotFound 780",
                                               "stones Tracked 960"}));
}

TEST(DemoTour, TheTraceShowsTheScreensAndWhatTheTargetsShowAndHide) {
  const auto trace = RunDemo(kTour, ScratchDir());
  // The options menu opened by the double tap: the tour's tap on its
  // "Full-screen playback" row lands inside that row's rectangle.
  const auto guis = OfKind(trace, "gui");
  const nlohmann::json* menu = nullptr;
  for (const auto& r : guis)
    if (std::abs(r["t"].get<double>() - (18.2 + kFrame)) < kFrame / 2) menu = &r;
  ASSERT_NE(menu, nullptr);
  bool found = false;
  for (const auto& c : (*menu)["commands"]) {
    if (c.value("text", "") != "Full-screen playback") continue;
    found = true;
    EXPECT_EQ(c["kind"], "toggle");
    EXPECT_EQ(c["on"], false);
    const auto rect = c["rect"].get<std::vector<double>>();
    EXPECT_TRUE(rect[0] <= 320 && 320 < rect[0] + rect[2] && rect[1] <= 371 &&
                371 < rect[1] + rect[3])
        << c.dump();
  }
  EXPECT_TRUE(found) << menu->dump();
  // In the camera view no GUI is drawn.
  ASSERT_GE(guis.size(), 4u);
  EXPECT_NEAR(guis[3]["t"].get<double>(), 5.0 + kFrame, kFrame / 2);
  EXPECT_TRUE(guis[3]["commands"].empty());

  // The stones video's quad: shown when found, hidden when lost; its picture
  // becomes the video texture when it plays, the poster again full screen.
  std::vector<std::string> quad;
  for (const auto& r : trace) {
    if (r.value("path", "") != "Stones/Video") continue;
    const double t = r["t"].get<double>();
    if (r["kind"] == "enabled" && r["component"] == "MeshRenderer")
      quad.push_back((r["value"].get<bool>() ? "shown " : "hidden ") + std::to_string(int(t)));
    if (r["kind"] == "texture")
      quad.push_back(r.value("texture", "video") + " " + std::to_string(int(t)));
  }
  EXPECT_EQ(quad,
            (std::vector<std::string>{"hidden 0", "video/stones-poster 0", "shown 6", "video 6",
                                      "hidden 13", "shown 16", "video/stones-poster 22"}));
}

TEST(DemoTour, TheBackKeyOnTheInformationPanelQuitsAndEndsTheTrace) {
  const auto trace = RunDemo(kTour, ScratchDir());
  const auto quits = OfKind(trace, "quit");
  ASSERT_EQ(quits.size(), 1u);
  EXPECT_NEAR(quits[0]["t"].get<double>(), 28.5, kFrame / 2);
  ASSERT_FALSE(trace.empty());
  const auto& end = trace.back();
  EXPECT_EQ(end["kind"], "end");
  EXPECT_EQ(end["reason"], "quit");
  EXPECT_EQ(end["frame"], quits[0]["frame"]);
  EXPECT_EQ(end["frames"], quits[0]["frame"].get<int>() + 1);
  EXPECT_TRUE(OfKind(trace, "log").size() > 0);
}

TEST(DemoTour, TheReadableLogShowsTheEventsAndTheSummary) {
  const auto r = RunArviewer({"run", kDemo, "--scenario", kTour});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("[  4.000] view Info\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[  6.000] > target stones tracked (line 13)\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("[ 28.500] end quit: 1711 frames, 28.517 s engine time, "),
            std::string::npos)
      << r.out;
}

TEST(DemoScenarios, TheBackKeyRightAfterTheSplashQuits) {
  const std::string dir = ScratchDir();
  WriteFile(dir + "/s.txt", "at 4.5 key back\n");
  const auto trace = RunDemo(dir + "/s.txt", dir);
  EXPECT_EQ(Views(trace).size(), 2u);
  ASSERT_EQ(OfKind(trace, "quit").size(), 1u);
  EXPECT_EQ(OfKind(trace, "quit")[0]["frame"], 270);
  EXPECT_EQ(trace.back()["reason"], "quit");
}

TEST(DemoScenarios, APauseReleasesThePlayersAndAResumeReloadsThemAtTheirPosition) {
  const std::string dir = ScratchDir();
  WriteFile(dir + "/s.txt",
            "at 5 tap 320 1082\nat 6 target stones tracked\nat 8 pause\nat 9 resume\n");
  const auto trace = RunDemo(dir + "/s.txt", dir);
  std::vector<std::string> ops;
  for (const auto& r : OfPlayer(trace, "video", "stones.mp4")) {
    if (r["t"].get<double>() < 7.9) continue;
    ops.push_back(r["op"].get<std::string>());
    if (r["op"] == "SeekTo") {
      EXPECT_NEAR(r["seconds"].get<double>(), 2.0, kFrame);
    }
  }
  EXPECT_EQ(ops, (std::vector<std::string>{"OnPause", "Deinit", "Init", "Load", "SetVideoTextureID",
                                           "SeekTo"}));
  const auto app = OfKind(trace, "app");
  ASSERT_EQ(app.size(), 2u);
  EXPECT_EQ(app[0]["paused"], true);
  EXPECT_EQ(app[0]["frame"], 480);
  EXPECT_EQ(app[1]["paused"], false);
}

TEST(DemoScenarios, ATapOnAHiddenVideoDoesNothingAndWorksOnceItsTargetIsFound) {
  const std::string dir = ScratchDir();
  // The chips video waits for a tap. Taps on the empty camera view where it
  // would be: never found (6), lost (12.5, after the loss paused it); and on it
  // while found (8, 15).
  WriteFile(dir + "/s.txt",
            "at 5 tap 320 1082\n"
            "at 6 tap 320 863\n"
            "at 7 target chips tracked\n"
            "at 8 tap 320 863\n"
            "at 9.5 target chips notfound\n"
            "at 12.5 tap 320 863\n"
            "at 14 target chips tracked\n"
            "at 15 tap 320 863\n");
  const auto trace = RunDemo(dir + "/s.txt", dir);
  std::vector<std::pair<std::string, double>> ops;
  for (const auto& r : OfPlayer(trace, "video", "chips.mp4")) {
    const std::string op = r["op"];
    if (op == "Play" || op == "Pause") ops.emplace_back(op, r["t"].get<double>());
  }
  ASSERT_EQ(ops.size(), 3u) << trace.size();
  EXPECT_EQ(ops[0].first, "Play");
  EXPECT_NEAR(ops[0].second, 8.5 + kFrame, kFrame);
  EXPECT_EQ(ops[1].first, "Pause");  // lost for more than two seconds
  EXPECT_GT(ops[1].second, 11.5);
  EXPECT_LT(ops[1].second, 12.0);
  EXPECT_EQ(ops[2].first, "Play");
  EXPECT_NEAR(ops[2].second, 15.5 + kFrame, kFrame);
  // The stones video, never found, is not started by taps on its place either.
  WriteFile(dir + "/t.txt", "at 5 tap 320 1082\nat 6 tap 320 273\n");
  for (const auto& r : OfPlayer(RunDemo(dir + "/t.txt", dir), "video", "stones.mp4"))
    EXPECT_NE(r["op"], "Play");
}

TEST(DemoScenarios, AnInitialisationErrorShowsTheKitsDialog) {
  const std::string dir = ScratchDir();
  WriteFile(dir + "/s.txt", "at 1 init-error -2\n");
  const auto trace = RunDemo(dir + "/s.txt", dir);
  const auto ar = OfKind(trace, "ar");
  bool reported = false;
  for (const auto& r : ar)
    if (r.value("event", "") == "init-error" && r.value("code", 0) == -2) reported = true;
  EXPECT_TRUE(reported);
  EXPECT_EQ(OfKind(trace, "init-error-dialog").size(), 1u);
}

TEST(DemoScenarios, AnUnknownTargetOfTheDemoIsRefusedBeforeTheRun) {
  const std::string dir = ScratchDir();
  WriteFile(dir + "/s.txt", "at 1 target tarmac tracked\n");
  const auto r =
      RunArviewer({"run", kDemo, "--scenario", dir + "/s.txt", "--trace", dir + "/t.jsonl"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(
      r.err.find(dir +
                 "/s.txt:1: the scene examples/demo/scenes/video.json has no image target named "
                 "\"tarmac\" (it has \"stones\", \"chips\")"),
      std::string::npos)
      << r.err;
  EXPECT_FALSE(runnertest::Exists(dir + "/t.jsonl"));
}
