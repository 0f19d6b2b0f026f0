// The demo's video-scene extras through arviewer: gaze.txt starting the chips
// video by gaze, the tour's captions and camera options, and pose events that
// the runner refuses before the run.

#include <gtest/gtest.h>

#include <algorithm>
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
constexpr double kFrame = 1.0 / 60.0;

std::vector<nlohmann::json> RunDemo(const std::string& scenario, const std::string& dir) {
  const std::string trace = dir + "/trace.jsonl";
  const auto r = RunArviewer({"run", kDemo, "--scenario", scenario, "--trace", trace});
  EXPECT_EQ(r.status, 0) << r.err;
  return ParseTrace(ReadFile(trace));
}

}  // namespace

TEST(DemoGaze, RestingTheGazeOnThePausedChipsVideoPlaysItFromTheStart) {
  const auto trace = RunDemo("examples/demo/scenarios/gaze.txt", ScratchDir());
  std::vector<nlohmann::json> commands;  // Play and Pause of the chips player
  for (const auto& r : OfKind(trace, "video")) {
    if (r["player"] != "chips.mp4" && r["op"] == "Play") ADD_FAILURE() << r.dump();
    if (r["player"] == "chips.mp4" && (r["op"] == "Play" || r["op"] == "Pause"))
      commands.push_back(r);
  }
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0]["op"], "Play");   // the tap at 7.0, counted half a second later
  EXPECT_EQ(commands[1]["op"], "Pause");  // the tap at 9.0
  // The device turned at 10.0; the last frame without the gaze on the video
  // was the one before, so the dwell of two seconds ends a frame before 12.0.
  const nlohmann::json& gaze = commands[2];
  EXPECT_EQ(gaze["op"], "Play");
  EXPECT_NEAR(gaze["t"].get<double>(), 12.0 - kFrame, kFrame / 2);
  EXPECT_EQ(gaze["fullScreen"], false);
  EXPECT_EQ(gaze["seekPosition"], 0.0);
  EXPECT_EQ(gaze["result"], true);

  std::vector<std::pair<int, double>> statuses;
  for (const auto& r : OfKind(trace, "video-status"))
    if (r["player"] == "chips.mp4") statuses.emplace_back(r["to"].get<int>(), r["t"].get<double>());
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.back().first, 3) << "still playing after the device turned away";
  EXPECT_DOUBLE_EQ(statuses.back().second, gaze["t"].get<double>());

  const auto poses = OfKind(trace, "device-pose");
  ASSERT_EQ(poses.size(), 2u);
  EXPECT_EQ(poses[0]["object"], "ARCamera");
  EXPECT_EQ(poses[0]["rotation"], (nlohmann::json{106.7, 0.0, 0.0}));
  EXPECT_EQ(trace.back()["reason"], "quit");
}

TEST(DemoGaze, TheTourAppliesTheCameraOptionsOnceAndShowsTheStonesCaptions) {
  const auto trace = RunDemo("examples/demo/scenarios/tour.txt", ScratchDir());
  std::vector<std::string> camera;
  for (const auto& r : OfKind(trace, "camera")) {
    std::string op = r["op"];
    if (op == "CameraDevice.SetFrameFormat") op += " " + r["format"].get<std::string>();
    if (op == "CameraDevice.SetFocusMode") op += " " + r["mode"].get<std::string>();
    camera.push_back(op + (r["result"].get<bool>() ? "" : " refused"));
  }
  // After the kit's start, at its first tracking update: torch, focus, format.
  const std::vector<std::string> applied = {"CameraDevice.SetFlashTorchMode",
                                            "CameraDevice.SetFocusMode ContinuousAuto",
                                            "CameraDevice.SetFrameFormat RGB565"};
  auto at = std::search(camera.begin(), camera.end(), applied.begin(), applied.end());
  ASSERT_NE(at, camera.end()) << testing::PrintToString(camera);
  EXPECT_LT(std::find(camera.begin(), camera.end(), "CameraDevice.Start") - camera.begin(),
            at - camera.begin());
  EXPECT_EQ(std::count(camera.begin(), camera.end(), "CameraDevice.SetFrameFormat RGB565"), 1);

  // Stones plays from 6.0 to its pause (tap at 9.0): the 1 s and 3 s captions
  // show, the 6 s one waits for six seconds of uninterrupted play.
  std::vector<std::pair<std::string, double>> shown;
  for (const auto& r : OfKind(trace, "active")) {
    EXPECT_EQ(r["value"], true) << r.dump();
    shown.emplace_back(r["path"], r["t"].get<double>());
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].first, "Stones/Captions/Caption1");
  EXPECT_NEAR(shown[0].second, 7.0 + kFrame, kFrame / 2);
  EXPECT_EQ(shown[1].first, "Stones/Captions/Caption2");
  EXPECT_NEAR(shown[1].second, 9.0 + kFrame, kFrame / 2);
}

TEST(DemoGaze, BadPoseEventsAreRefusedWithTheirLineBeforeTheRun) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"at 1 tap 5 5\nat 2 pose tarmac 0 0 3\n",
       ":2: the scene examples/demo/scenes/video.json has no image target named \"tarmac\""},
      {"at 2 pose stones 0 0\n", ":1: pose needs Z (usage: pose NAME X Y Z [RX RY RZ])"},
      {"at 2 pose stones 0 0 3 90\n", ":1: pose needs RY"},
      {"at 2 device 0 10 0 90 0\n", ":1: device needs RZ (usage: device X Y Z RX RY RZ)"},
      {"at 2 device 0 10 0 90 0 0 0\n", ":1: too many arguments for device from \"0\""},
      {"at 2 device 0 nan 0 90 0 0\n", ":1: Y of device is not a number: \"nan\""},
  };
  for (const Case& c : cases) {
    const std::string dir = ScratchDir();
    WriteFile(dir + "/s.txt", c.script);
    const auto r =
        RunArviewer({"run", kDemo, "--scenario", dir + "/s.txt", "--trace", dir + "/t.jsonl"});
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_NE(r.err.find(dir + "/s.txt" + c.message), std::string::npos) << r.err;
    EXPECT_FALSE(runnertest::Exists(dir + "/t.jsonl")) << c.script;
  }
}
