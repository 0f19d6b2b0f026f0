// The demo's effects scene through arviewer: its scenario's trace shows each
// effect (turn, lift and spring; pinch and view spring; flight, beam and hit
// effect; render queues; the yaw follower and the gaze trigger).

#include <gtest/gtest.h>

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

// Checks one long scenario piece by piece: the first call of Effects runs the binary and keeps the
// parsed trace, and the tests then only read from it. Of picks records by kind and Probes those of
// one object path, in the order the scenario took them, so an index in a test stands for a moment
// in the script. A change to the scenario file can therefore shift the indexes and times expected
// here.
const std::string kDemo = "examples/demo";
const std::string kScenario = "examples/demo/scenarios/effects.txt";
constexpr double kFrame = 1.0 / 60.0;

struct EffectsRun {
  // No exit status is negative, so -1 cannot be taken for a finished run.
  int status = -1;
  std::string err;
  std::vector<nlohmann::json> trace;
};

// One run of the scenario for all the tests of this file, made by the first.
const EffectsRun& Effects() {
  // A local static is set up once, on the first call, so the tests work in whatever order they
  // run, and one run alone too.
  static const EffectsRun run = [] {
    EffectsRun r;
    const std::string trace = ScratchDir() + "/effects.jsonl";
    // --scene takes a number, so the index is looked up by the scene's path, and a reordered build
    // list does no harm.
    const auto exe = RunArviewer({"run", kDemo, "--scene",
                                  std::to_string(BuildIndexOf(kDemo, "scenes/effects.json")),
                                  "--scenario", kScenario, "--trace", trace});
    r.status = exe.status;
    r.err = exe.err;
    r.trace = ParseTrace(ReadFile(trace));
    return r;
  }();
  return run;
}

std::vector<nlohmann::json> Of(const std::string& kind) {
  return OfKind(Effects().trace, kind);
}

// The probe records of a path, in order.
std::vector<nlohmann::json> Probes(const std::string& path) {
  std::vector<nlohmann::json> out;
  for (const auto& r : Of("probe"))
    if (r["path"] == path) out.push_back(r);
  return out;
}

}  // namespace

TEST(DemoEffects, RunsToItsEndWithoutWarnings) {
  // Effects itself asserts nothing, so this is the test that shows a failed run with its error
  // text.
  EXPECT_EQ(Effects().status, 0) << Effects().err;
  ASSERT_FALSE(Effects().trace.empty());
  EXPECT_EQ(Effects().trace.back()["reason"], "reached-end");
  for (const auto& r : Of("log")) EXPECT_EQ(r["level"], "info") << r.dump();
  EXPECT_TRUE(Of("scenario-missed").empty());
}

TEST(DemoEffects, TheStatueTurnsLiftsAndSpringsBackIntoItsBand) {
  const auto statue = Probes("Stage/Statue");
  // Stops the test before the indexes below if a probe is missing or added.
  ASSERT_EQ(statue.size(), 4u);
  EXPECT_EQ(statue[0]["position"], nlohmann::json::parse("[0.0, 0.5, 0.0]"));
  // Half a degree for each pixel: 180 px turn it by 90 degrees.
  EXPECT_EQ(statue[1]["rotation"], nlohmann::json::parse("[0.0, 90.0, 0.0]"));  // 180 px
  // 200 px lift it by one unit, from 0.5 to 1.5, which is above the band.
  EXPECT_EQ(statue[2]["position"], nlohmann::json::parse("[0.0, 1.5, 0.0]"));   // 200 px up
  EXPECT_NEAR(statue[3]["position"][1].get<double>(), 1.0, 0.01);  // back to the band's top
  // The spring comes down from above and has not quite arrived, so the height is near 1.0 but
  // still over it.
  EXPECT_GT(statue[3]["position"][1].get<double>(), 1.0);
}

TEST(DemoEffects, ThePinchZoomsAndTheViewSpringsBack) {
  const auto lens = Probes("ARCamera/Lens");
  ASSERT_EQ(lens.size(), 3u);
  EXPECT_EQ(lens[0]["fieldOfView"], 40.0);
  EXPECT_EQ(lens[1]["fieldOfView"], 70.0);
  // The spring closes in on 60 without having to hit it, hence the tolerance; the two values
  // before it are exact.
  EXPECT_NEAR(lens[2]["fieldOfView"].get<double>(), 60.0, 0.01);
}

TEST(DemoEffects, TheFlyerTakesOffBeamsOnTheBlockAndLands) {
  std::vector<std::pair<bool, double>> flying;
  for (const auto& r : Of("animator"))
    if (r["parameter"] == "Flying") flying.emplace_back(r["value"], r["t"].get<double>());
  ASSERT_EQ(flying.size(), 2u);
  EXPECT_TRUE(flying[0].first);
  // Frame 120 starts at exactly 2.0 s, which is not yet past it, so take-off comes on frame 121,
  // at about 2.017 s.
  EXPECT_NEAR(flying[0].second, 121 * kFrame, 1e-9);  // the first frame past 2.0 s
  EXPECT_FALSE(flying[1].first);
  // The flight lasts 0.7 * 3.5 = 2.45 s, give or take two frames.
  EXPECT_NEAR(flying[1].second - flying[0].second, 0.7 * 3.5, 2 * kFrame);

  const auto sparks = Of("particles");
  ASSERT_FALSE(sparks.empty());
  EXPECT_EQ(sparks[0]["op"], "play");
  EXPECT_EQ(sparks[0]["position"][1], 0.5);  // the block's top, 0.7 below the flyer
  // 0.7 units of beam at 0.5 a second after take-off.
  EXPECT_NEAR(sparks[0]["t"].get<double>() - flying[0].second, 1.4, 2 * kFrame);

  const auto flyer = Probes("Flyer");
  ASSERT_EQ(flyer.size(), 1u);
  // 2.45 s at 0.5 units a second are 1.225 units, so the flyer ends at about 0.225.
  EXPECT_NEAR(flyer[0]["position"][2].get<double>(), -1.0 + 0.7 * 0.5 * 3.5, 0.01);
  const auto beam = Probes("Flyer/Beam");
  ASSERT_EQ(beam.size(), 1u);
  EXPECT_EQ(beam[0]["line"]["positions"][1], nlohmann::json::parse("[0.0, 1.0, 0.0]"));
}

TEST(DemoEffects, ThePanesMaterialsGetTheirQueuesOnTheirOwnCopies) {
  const auto glass = Probes("Glass");
  ASSERT_EQ(glass.size(), 1u);
  // The JSON library turns a list of name and value pairs into an object, so this is an array of
  // two objects. The "(Instance)" in the names marks them as the object's own copies.
  const nlohmann::json expected = {{{"name", "glass-front (Instance)"}, {"renderQueue", 3000}},
                                   {{"name", "glass-back (Instance)"}, {"renderQueue", 3001}}};
  EXPECT_EQ(glass[0]["materials"], expected);
}

TEST(DemoEffects, TheArrowFollowsTheDevicesHeadingOnly) {
  const auto arrow = Probes("Arrow");
  ASSERT_EQ(arrow.size(), 3u);
  // The first angle stays at 270 while the second follows the heading.
  EXPECT_EQ(arrow[0]["rotation"], nlohmann::json::parse("[270.0, 0.0, 0.0]"));
  EXPECT_EQ(arrow[1]["rotation"], nlohmann::json::parse("[270.0, 90.0, 0.0]"));
  EXPECT_EQ(arrow[2]["rotation"], nlohmann::json::parse("[270.0, 45.0, 0.0]"));  // pitch dropped
  for (const auto& a : arrow) EXPECT_EQ(a["position"], nlohmann::json::parse("[1.5, 0.5, 0.0]"));
}

TEST(DemoEffects, GazingAtTheTotemForTwoSecondsFiresItsTriggerOnce) {
  double turned = -1;
  // Each record overwrites the one before, so `turned` ends as the time of the last pose change,
  // or stays -1 if there was none.
  for (const auto& r : Of("device-pose")) turned = r["t"].get<double>();
  ASSERT_GT(turned, 0);
  std::vector<nlohmann::json> triggers;
  for (const auto& r : Of("animator"))
    if (r["parameter"] == "Gazed") triggers.push_back(r);
  ASSERT_EQ(triggers.size(), 1u);
  EXPECT_EQ(triggers[0]["object"], "Totem");
  // Turned at 7.0: the dwell counts from the frame before, the last one off it.
  const double fired = triggers[0]["t"].get<double>();
  // With a dwell of 2 s, the trigger has to come between about 8.983 s and 9.0 s.
  EXPECT_GE(fired, 7.0 - kFrame + 2.0 - 1e-6);
  EXPECT_LE(fired, 7.0 + 2.0 + 1e-6);

  std::vector<std::string> sounds;  // "op clip" before and at the trigger
  for (const auto& r : Of("audio"))
    if (r["t"].get<double>() <= fired + 1e-9 && r["op"] != "End")
      sounds.push_back(r["op"].get<std::string>() + " " + r["clip"].get<std::string>());
  EXPECT_EQ(sounds, (std::vector<std::string>{"Play hum", "Play hum", "Play hum", "Play hum",
                                              "PlayOneShot chime"}));
  const auto totem = Probes("Totem");
  ASSERT_EQ(totem.size(), 1u);
  EXPECT_EQ(totem[0]["animator"]["Gazed"], true);
  EXPECT_EQ(totem[0]["components"],
            nlohmann::json::parse(
                R"(["MeshRenderer", "BoxCollider", "Animator", "AudioSource"])"));  // removed
}

TEST(DemoEffects, TheFlightScriptRemovesItselfAfterTheFlight) {
  const auto script = Probes("FlightScript");
  ASSERT_EQ(script.size(), 1u);
  // The object can still be probed; only its component is gone.
  EXPECT_EQ(script[0]["components"], nlohmann::json::array());
}
