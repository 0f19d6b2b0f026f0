/*
 * Takes shares from NPBinding through to a PNG on disk and a result callback, with a Player
 * stepping the frames. A share call only leaves a request; the next Step renders that frame,
 * writes a numbered PNG, emits a "share" trace record and leaves a sheet open until Report gives
 * it a result. When rendering or writing fails, the callback gets FAILED within the frames and no
 * Report is needed. The tests check the trace record, the file and the collected results against
 * each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "engine/gui_probe.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/world.h"
#include "platform/engine/gui/gui.h"
#include "platform/engine/render/frame_renderer.h"
#include "platform/share/np_binding.h"
#include "platform/share/share_sheet.h"
#include "platform/videoplayer/video_decoder.h"
#include "platform/videoplayer/video_player_helper.h"

namespace nativeplugins {
namespace {

using engine::Player;
using engine::Vector2;

// The player is declared first and so destroyed last, after trace and results. The trace sink
// captures this rig, which is why the destructor takes it off before the members go.
struct Rig {
  Player player;
  std::vector<engine::TraceRecord> trace;
  std::vector<eShareResult> results;
  std::string folder;

  explicit Rig(const std::string& name, engine::PlayerOptions options = {})
      : player(std::move(options)) {
    folder = ::testing::TempDir() + "/share-sheet-" + name;
    // Clears what an earlier run left at this path, be it a folder of pictures or the plain file
    // that the unwritable test puts there.
    std::filesystem::remove_all(folder);
    player.SetTraceSink([this](const engine::TraceRecord& r) { trace.push_back(r); });
    ShareSheet::Current().set_outputFolder(folder);
  }
  ~Rig() { player.SetTraceSink(nullptr); }
  // Returns copies, so the result stays valid while later frames add to trace.
  std::vector<engine::TraceRecord> Of(const std::string& kind) const {
    std::vector<engine::TraceRecord> out;
    for (const auto& r : trace)
      if (r.kind == kind) out.push_back(r);
    return out;
  }
  // The callback appends to results, so the rig must outlive every sheet that can still report.
  void Share(const std::string& message = "look", std::vector<eShareOptions> excluded = {}) {
    NPBinding::Sharing().ShareScreenShot(message, excluded,
                                         [this](eShareResult r) { results.push_back(r); });
  }
};

// The PNG file's pixels as a picture, to compare with the trace's hash.
engine::Picture ReadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::Picture image;
  int channels = 0;
  // The last argument asks for four channels whatever the file holds, so the buffer is width *
  // height * 4 bytes; channels only receives the file's own count.
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &image.width,
                                              &image.height, &channels, 4);
  // A missing or undecodable file ends here with a default Picture, so callers assert the size
  // before they read pixels.
  if (!data) return {};
  image.rgba.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
  stbi_image_free(data);
  return image;
}

TEST(ShareSheet, PopoverAnchorIsTheFirstTouchFromTheTopOrTheOrigin) {
  Rig rig("anchor");
  UIFeature& ui = NPBinding::UI();
  ui.SetPopoverPointAtLastTouchPosition();
  EXPECT_EQ(ui.popoverPoint(), (Vector2{0, 0}));
  // Touches are queued in top-left pixels; the anchor is top-left again.
  engine::Touch first;
  first.fingerId = 0;
  first.position = {100, 200};
  engine::Touch second;
  second.fingerId = 1;
  second.position = {500, 900};
  rig.player.QueueTouches({first, second});
  // The anchor is read from the touches of the current frame, so the queued ones need a Step
  // first.
  rig.player.Step();
  ui.SetPopoverPointAtLastTouchPosition();
  // With two fingers down the first in the queue gives the point: (100, 200), not (500, 900).
  EXPECT_EQ(ui.popoverPoint(), (Vector2{100, 200}));
  // Without a touch it goes back to (0, 0).
  rig.player.QueueTouches({});
  rig.player.Step();
  ui.SetPopoverPointAtLastTouchPosition();
  EXPECT_EQ(ui.popoverPoint(), (Vector2{0, 0}));
}

TEST(ShareSheet, PictureIsTakenAtTheEndOfTheFrameAfterTheGuiAndTraced) {
  Rig rig("picture");
  // A box drawn in OnGUI of the frame of the share is in its picture.
  engine::GUIStyle red;
  // One red texel is enough, since the box stretches its background over all 64 x 64 pixels.
  // MarkChanged follows the write to the pixels.
  red.normal.background = engine::Texture2D::Create(1, 1, engine::TextureFormat::RGB24, false);
  red.normal.background.lock()->pixels() = {255, 0, 0};
  red.normal.background.lock()->MarkChanged();
  engine::MakeProbe([&](const engine::GuiPass&) { engine::GUI::Box({0, 0, 64, 64}, "", red); });
  rig.player.Step();
  // Asks for the module without creating it, so null proves that no renderer was made in the frame
  // before.
  EXPECT_EQ(engine::World::Current().findModule<engine::FrameRenderer>(), nullptr)
      << "frames without a share render nothing";

  NPBinding::UI().SetPopoverPointAtLastTouchPosition();
  rig.Share("hello", {eShareOptions::MAIL, eShareOptions::FB});
  EXPECT_TRUE(rig.Of("share").empty()) << "taken at the frame's end, not at once";
  rig.player.Step();
  const auto shares = rig.Of("share");
  ASSERT_EQ(shares.size(), 1u);
  const nlohmann::json& f = shares[0].fields;
  // Frames count from 0: the Step before the share was frame 0, so the picture belongs to frame 1.
  EXPECT_EQ(shares[0].frame, 1);
  EXPECT_EQ(f["message"], "hello");
  EXPECT_EQ(f["excluded"], nlohmann::json::array({"MAIL", "FB"}));
  EXPECT_EQ(f["anchor"], nlohmann::json::array({0.0, 0.0}));
  EXPECT_EQ(f["width"], 640);
  EXPECT_EQ(f["height"], 1136);
  const std::string path = f["path"];
  EXPECT_EQ(path, rig.folder + "/share-1.png");
  const engine::Picture png = ReadPng(path);
  ASSERT_EQ(png.width, 640);
  // PNG is lossless, so the decoded file must give the very hash that was traced for the rendered
  // picture.
  EXPECT_EQ(png.PixelHash(), f["hash"]);
  // (32, 32) is the middle of the 64-pixel box, well away from its edges.
  EXPECT_GT(png.PixelAt(32, 32).r, 0.95f);
  EXPECT_LT(png.PixelAt(32, 32).g, 0.05f);
  EXPECT_EQ(ShareSheet::Current().openCount(), 1u);
  EXPECT_TRUE(rig.results.empty()) << "the sheet waits for its result";

  // Later frames render nothing more.
  rig.player.StepFrames(3);
  EXPECT_EQ(engine::FrameRenderer::Current().framesRendered(), 1);
}

// The RGB565 pixel (x, y) of a decoded frame, as a colour.
engine::Color Rgb565At(const std::vector<uint8_t>& frame, int width, int x, int y) {
  // Two bytes a pixel and no padding between rows: at width 640, pixel (1, 1) starts at byte (640
  // + 1) * 2 = 1282.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 2;
  // The low byte comes first. Red has the top 5 bits, green the middle 6 and blue the low 5, each
  // divided by its largest value: 0xF800 gives red 31 / 31 = 1 and no green or blue.
  const int v = frame[i] | (frame[i + 1] << 8);
  return engine::Color(((v >> 11) & 31) / 31.0f, ((v >> 5) & 63) / 63.0f, (v & 31) / 31.0f);
}

// The tolerance applies to each channel apart. One step of a 5-bit channel is 1 / 31, about 0.032,
// so 0.06 leaves room for the rounding of RGB565 and a little more.
bool Near(const engine::Color& a, const engine::Color& b, float tolerance = 0.06f) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
         std::abs(a.b - b.b) < tolerance;
}

TEST(ShareSheet, AFullScreenVideoFillsThePictureLetterboxedAtItsPosition) {
  engine::PlayerOptions options;
  options.projectPath = ARVIEWER_SOURCE_DIR "/tests/fixtures";
  Rig rig("fullscreen", options);  // 640 x 1136, portrait
  rig.player.Step();
  videoplayer::VideoPlayerHelper video;
  video.SetFilename("landscape_640x360.mp4");
  ASSERT_TRUE(video.Init());
  ASSERT_TRUE(video.Load("landscape_640x360.mp4", videoplayer::MediaKind::Both, false, 0.0f));
  ASSERT_TRUE(video.Play(true, 1.5f));
  rig.player.StepFrames(6);
  // Read before the share's Step, which moves playback on by one more frame; the decoder below
  // adds that 1/60 s.
  const double position = video.GetCurrentPosition();
  rig.Share();
  rig.player.Step();
  ASSERT_EQ(rig.Of("share").size(), 1u);
  const engine::Picture png = ReadPng(rig.Of("share")[0].fields["path"]);
  ASSERT_EQ(png.height, 1136);

  // The frame on show at that position, decoded apart.
  videoplayer::VideoDecoder decoder;
  std::string error;
  ASSERT_TRUE(
      decoder.Open(ARVIEWER_SOURCE_DIR "/tests/fixtures/videos/landscape_640x360.mp4", error))
      << error;
  decoder.ShowFrameAt(position + 1.0 / 60.0);  // the frame of the share's frame
  // RGB565 takes 2 bytes a pixel, so a row is 640 * 2 = 1280 bytes, the stride passed to
  // ConvertShownFrame.
  std::vector<uint8_t> frame(640 * 360 * 2);
  ASSERT_TRUE(decoder.ConvertShownFrame(frame.data(), 640 * 2));
  // 640 x 360 fills the width: rows 388 to 747, black bars above and below.
  const struct { int x, y; } points[] = {{320, 180}, {100, 60}, {560, 300}};
  // The video is as wide as the picture, so x carries over and y shifts by (1136 - 360) / 2 = 388:
  // the video's middle (320, 180) is looked up at (320, 568).
  for (const auto& p : points) {
    const engine::Color want = Rgb565At(frame, 640, p.x, p.y);
    EXPECT_TRUE(Near(png.PixelAt(p.x, 388 + p.y), want))
        << "at " << p.x << "," << p.y << ": " << png.PixelAt(p.x, 388 + p.y).r << " "
        << png.PixelAt(p.x, 388 + p.y).g << " " << png.PixelAt(p.x, 388 + p.y).b << " want "
        << want.r << " " << want.g << " " << want.b;
  }
  // Rows 380 and 756 keep a few pixels' distance from the video's edges at 388 and 747; 0 and 1135
  // are the outermost rows of the picture.
  for (int y : {0, 200, 380, 756, 1135})
    for (int x : {0, 320, 639}) EXPECT_TRUE(Near(png.PixelAt(x, y), engine::Color(0, 0, 0)));
  // Full-screen playback outside the share's frame decoded nothing more.
  EXPECT_EQ(engine::FrameRenderer::Current().framesRendered(), 1);
}

TEST(ShareSheet, EachShareCompletesOnceWithTheResultReported) {
  Rig rig("complete");
  EXPECT_FALSE(ShareSheet::Current().Report(eShareResult::SHARED)) << "no sheet open";
  rig.Share("first");
  // Each share gets a Step of its own, so the first sheet is already open when the second share is
  // made.
  rig.player.Step();
  rig.Share("second");
  rig.player.Step();
  ASSERT_EQ(rig.Of("share").size(), 2u);
  EXPECT_EQ(rig.Of("share")[1].fields["path"], rig.folder + "/share-2.png");
  // The sheet on top (the last opened) closes first.
  EXPECT_TRUE(ShareSheet::Current().Report(eShareResult::SHARED));
  EXPECT_TRUE(ShareSheet::Current().Report(eShareResult::CLOSED));
  EXPECT_FALSE(ShareSheet::Current().Report(eShareResult::CLOSED));
  // One entry for each Report that returned true; the refused ones before and after add nothing.
  EXPECT_EQ(rig.results, (std::vector<eShareResult>{eShareResult::SHARED, eShareResult::CLOSED}));
}

TEST(ShareSheet, APictureThatCannotBeWrittenFailsTheShareAndTheRunGoesOn) {
  Rig rig("unwritable");
  // The output folder's place is taken by a file.
  std::filesystem::create_directories(::testing::TempDir());
  // A plain file at the folder's path means that no share-1.png can be created below it. The rig's
  // constructor has already cleared the path, and the parent folder must exist because ofstream
  // creates none.
  std::ofstream(rig.folder) << "not a folder";
  rig.Share();
  rig.player.Step();
  // FAILED arrives during the Step, without a Report.
  EXPECT_EQ(rig.results, std::vector<eShareResult>{eShareResult::FAILED});
  ASSERT_EQ(rig.Of("share").size(), 1u);
  EXPECT_TRUE(rig.Of("share")[0].fields.contains("error"));
  EXPECT_FALSE(rig.Of("share")[0].fields.contains("path"));
  int errors = 0;
  for (const engine::LogEntry& e : rig.player.log())
    if (e.level == engine::LogLevel::Error) ++errors;
  EXPECT_EQ(errors, 1);
  // A failed share leaves no sheet open that would wait for a result.
  EXPECT_EQ(ShareSheet::Current().openCount(), 0u);
  rig.player.StepFrames(2);
  std::filesystem::remove(rig.folder);
}

// In a process of its own, where EGL finds no driver: the share fails with
// one error line and FAILED, and the frames go on.
void ShareWithoutADisplay() {
  // Has to come before anything loads EGL: libglvnd takes its list of driver files from this
  // variable, and a path that does not exist leaves it without a driver.
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl-vendor.json", 1);
  Rig rig("no-display");
  rig.Share();
  rig.player.StepFrames(3);
  int errors = 0;
  for (const engine::LogEntry& e : rig.player.log())
    if (e.level == engine::LogLevel::Error) ++errors;
  // Three steps end on frame 2, which shows that the loop ran on after the failure.
  const bool failedCleanly = rig.results == std::vector<eShareResult>{eShareResult::FAILED} &&
                             errors == 1 && rig.player.frame() == 2 &&
                             !std::filesystem::exists(rig.folder + "/share-1.png");
  // The exit code carries the verdict to the parent process, where EXPECT_EXIT checks it.
  // std::exit does not unwind the stack, so the rig's destructor does not run.
  std::exit(failedCleanly ? 0 : 1);
}

TEST(ShareSheetDeathTest, WithoutAnEglDisplayAShareFailsCleanly) {
  // In this style the child starts the test binary afresh instead of only forking, so it inherits
  // no EGL state from tests that rendered earlier.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ShareWithoutADisplay(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace nativeplugins
