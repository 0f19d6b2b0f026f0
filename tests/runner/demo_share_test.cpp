// The demo's share scenario through arviewer: the share button hides the
// menu button, the picture of that frame is written and traced, and the
// scenario's result closes the share sheet. Without an EGL display the share
// fails cleanly and the run goes on.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "runner/runner_test_support.h"

using runnertest::OfKind;
using runnertest::ParseTrace;
using runnertest::ReadFile;
using runnertest::RunArviewer;
using runnertest::ScratchDir;

namespace {

const std::string kDemo = "examples/demo";
const std::string kScenario = "examples/demo/scenarios/share.txt";

struct Rgb {
  float r = 0, g = 0, b = 0;
};

struct Png {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  Rgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
  }
};

Png ReadPng(const std::string& path) {
  const std::string bytes = ReadFile(path);
  Png png;
  int channels = 0;
  unsigned char* data =
      stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()), &png.width, &png.height, &channels, 4);
  if (!data) return {};
  png.rgba.assign(data, data + static_cast<size_t>(png.width) * png.height * 4);
  stbi_image_free(data);
  return png;
}

::testing::AssertionResult Near(Rgb got, Rgb want) {
  const float tol = 0.03f;
  if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol &&
      std::fabs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r << ", "
         << want.g << ", " << want.b << ")";
}

TEST(DemoShare, TheShareButtonSharesThePictureOfItsFrameWithoutTheMenuButton) {
  const std::string dir = ScratchDir();
  const auto r = RunArviewer({"run", kDemo, "--scenario", kScenario, "--trace", dir + "/t.jsonl"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto trace = ParseTrace(ReadFile(dir + "/t.jsonl"));

  const auto shares = OfKind(trace, "share");
  ASSERT_EQ(shares.size(), 1u);
  const auto& share = shares[0];
  // The frame of the tap's release, in which the button was clicked.
  const auto clicks = OfKind(trace, "ui-click");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["path"], "SceneCanvas/Share");
  EXPECT_EQ(share["frame"], clicks[0]["frame"]);
  EXPECT_EQ(share["excluded"], nlohmann::json::array({"WHATSAPP"}));
  EXPECT_EQ(share["width"], 640);
  EXPECT_EQ(share["height"], 1136);
  EXPECT_EQ(share["path"], dir + "/share-1.png") << "beside the trace by default";

  const Png png = ReadPng(share["path"]);
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 1136);
  // The stones video's red bar (its left sixth) on the quad in the upper half.
  EXPECT_TRUE(Near(png.At(95, 300), {1, 0, 0}));
  EXPECT_TRUE(Near(png.At(545, 300), {0, 1, 1}));  // its cyan bar on the right
  // The share button (top right) over the background; the menu button (top
  // left) is hidden: only the background shows there.
  EXPECT_TRUE(Near(png.At(615, 62), {0.147f, 0.418f, 0.285f}));
  EXPECT_TRUE(Near(png.At(60, 60), {0.12f, 0.13f, 0.15f}));
  EXPECT_TRUE(Near(png.At(25, 25), {0.12f, 0.13f, 0.15f}));

  const auto results = OfKind(trace, "share-result");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]["handled"], true);
  const auto log = OfKind(trace, "result-log");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back()["lines"],
            nlohmann::json::array({"Share screenshot", "Share result: SHARED"}));
  EXPECT_EQ(log.back()["frame"], results[0]["frame"]);
}

TEST(DemoShare, APictureGivenToTheRunIsTheCameraBackground) {
  const std::string dir = ScratchDir();
  // Red, green / blue, white quadrants, 16 pixels square: on the tall screen
  // its left and right edges are cut off, its top and bottom rows kept.
  const auto r =
      RunArviewer({"run", kDemo, "--scenario", kScenario, "--trace", dir + "/t.jsonl",
                   "--background", "tests/fixtures/resources_project/resources/quadrants.jpg"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Png png = ReadPng(dir + "/share-1.png");
  ASSERT_EQ(png.width, 640);
  EXPECT_TRUE(Near(png.At(25, 25), {1, 0, 0}));
  EXPECT_TRUE(Near(png.At(25, 1110), {0, 0, 1}));
  EXPECT_TRUE(Near(png.At(95, 300), {1, 0, 0})) << "the video on its quad over it";
  EXPECT_TRUE(Near(png.At(545, 300), {0, 1, 1}));
}

TEST(DemoShare, WithoutAnEglDisplayTheShareFailsWithOneErrorAndTheRunGoesOn) {
  const std::string dir = ScratchDir();
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl-vendor.json", 1);
  const auto r = RunArviewer({"run", kDemo, "--scenario", kScenario, "--trace", dir + "/t.jsonl"});
  unsetenv("__EGL_VENDOR_LIBRARY_FILENAMES");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto trace = ParseTrace(ReadFile(dir + "/t.jsonl"));
  const auto shares = OfKind(trace, "share");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_TRUE(shares[0].contains("error"));
  EXPECT_FALSE(shares[0].contains("path"));
  EXPECT_FALSE(runnertest::Exists(dir + "/share-1.png"));
  int errors = 0;
  for (const auto& rec : OfKind(trace, "log"))
    if (rec["level"] == "error") ++errors;
  EXPECT_EQ(errors, 1);
  // The share completed at once with FAILED, so the later result finds no sheet.
  const auto log = OfKind(trace, "result-log");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back()["lines"],
            nlohmann::json::array({"Share screenshot", "Share result: FAILED"}));
  const auto results = OfKind(trace, "share-result");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]["handled"], false);
  EXPECT_EQ(trace.back()["reason"], "reached-end");
}

}  // namespace
