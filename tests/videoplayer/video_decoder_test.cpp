// The decoder on its own: opening, picking frames by time, seeking back, and
// the RGB565 pixels it produces, checked against the ffmpeg tool's own output.

#include "platform/videoplayer/video_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace videoplayer {
namespace {

const std::string kVideos = ARVIEWER_SOURCE_DIR "/tests/fixtures/videos/";
const std::string kLandscape = kVideos + "landscape_640x360.mp4";  // 90 frames at 30 fps
constexpr int kFrames = 90;
constexpr double kFps = 30.0;

std::vector<uint8_t> Convert(VideoDecoder& d) {
  std::vector<uint8_t> pixels(static_cast<size_t>(d.width()) * d.height() * 2);
  EXPECT_TRUE(d.ConvertShownFrame(pixels.data(), d.width() * 2));
  return pixels;
}

int FrameIndex(const VideoDecoder& d) {
  return static_cast<int>(std::lround(d.shownFrameTime() * kFps));
}

struct OpenCase {
  const char* file;
  int width;
  int height;
  double duration;
};

TEST(VideoDecoder, OpensWithSizeAndDurationFromTheStream) {
  const OpenCase cases[] = {{"landscape_640x360.mp4", 640, 360, 3.0},
                            {"portrait_360x640.mp4", 360, 640, 2.0},
                            {"bench_1280x720.mp4", 1280, 720, 5.0}};
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.file);
    VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.Open(kVideos + c.file, error)) << error;
    EXPECT_EQ(d.width(), c.width);
    EXPECT_EQ(d.height(), c.height);
    EXPECT_NEAR(d.duration(), c.duration, 1e-6);
    EXPECT_NEAR(d.shownFrameTime(), 0.0, 1e-9);
  }
}

struct FailCase {
  std::string path;
  const char* reason;
};

TEST(VideoDecoder, RefusesWhatItCannotDecode) {
  const FailCase cases[] = {
      {kVideos + "missing.mp4", "cannot read the file as a video"},
      {kVideos + "corrupt.mp4", "cannot read the file as a video"},
      {kVideos + "no_pictures.mp4", "no frame of the video could be decoded"},
      {kVideos, "cannot read the file as a video"},  // a folder
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.path);
    VideoDecoder d;
    std::string error;
    EXPECT_FALSE(d.Open(c.path, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(d.width(), 0);
  }
}

TEST(VideoDecoder, OpensOnlyVideoContainersAndNothingTheyName) {
  // A playlist naming a video outside the project, a concat script, a still image.
  const FailCase refused[] = {
      {kVideos + "playlist.mp4",
       "the file is Apple HTTP Live Streaming (hls), which is not "
       "accepted for a video (accepted: MP4/MOV, Matroska/WebM, AVI, "
       "MPEG-TS, MPEG-PS, Ogg)"},
      {kVideos + "concat.mp4",
       "the file is Virtual concatenation script (concat), which is not "
       "accepted for a video"},
      {kVideos + "still.mp4", "(png_pipe), which is not accepted for a video"},
  };
  for (const FailCase& c : refused) {
    SCOPED_TRACE(c.path);
    VideoDecoder d;
    std::string error;
    EXPECT_FALSE(d.Open(c.path, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(d.isOpen());
  }

  // The same clip in each accepted container opens.
  const std::string dir = testing::TempDir() + "containers-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  for (const char* extension : {"mkv", "avi", "ts", "mov"}) {
    SCOPED_TRACE(extension);
    const std::string out = dir + "/clip." + extension;
    const std::string remux = "ffmpeg -hide_banner -loglevel error -nostdin -y -i '" + kLandscape +
                              "' -c copy '" + out + "'";
    if (std::system(remux.c_str()) != 0) GTEST_SKIP() << "the ffmpeg tool is not installed";
    VideoDecoder d;
    std::string error;
    EXPECT_TRUE(d.Open(out, error)) << error;
    EXPECT_EQ(d.width(), 640);
  }
  std::filesystem::remove_all(dir);
}

TEST(VideoDecoder, ShowsTheNewestFrameAtOrBeforeThePosition) {
  VideoDecoder d;
  std::string error;
  ASSERT_TRUE(d.Open(kLandscape, error)) << error;
  struct Case {
    double seconds;
    int frame;
  };
  // In playing order, then jumps back and forth (back across keyframes at 1 s and 2 s).
  const Case cases[] = {{-1.0, 0},         {0.0, 0},   {0.02, 0},   {1.0 / 30.0, 1}, {0.5, 15},
                        {0.51, 15},        {1.49, 44}, {2.999, 89}, {3.0, 89},       {50.0, 89},
                        {1.5, 45},         {0.0, 0},   {2.2, 66},   {1.01, 30},      {0.99, 29},
                        {29.0 / 30.0, 29}, {2.0, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    d.ShowFrameAt(c.seconds);
    EXPECT_EQ(FrameIndex(d), c.frame);
  }
}

TEST(VideoDecoder, CountsEachNewFrameOnShowOnce) {
  VideoDecoder d;
  std::string error;
  ASSERT_TRUE(d.Open(kLandscape, error)) << error;
  const uint64_t first = d.shownFrameSerial();
  d.ShowFrameAt(0.01);
  EXPECT_EQ(d.shownFrameSerial(), first);  // still frame 0
  d.ShowFrameAt(0.1);
  const uint64_t atThree = d.shownFrameSerial();
  EXPECT_NE(atThree, first);
  d.ShowFrameAt(0.11);
  EXPECT_EQ(d.shownFrameSerial(), atThree);
}

// The ffmpeg tool's conversion of every frame of a clip, made once per suite.
std::vector<uint8_t> ToolFrames(const std::string& file) {
  // Tests run in parallel processes: each writes a file of its own.
  const std::string out =
      ARVIEWER_BINARY_DIR "/videoplayer_reference_" + std::to_string(::getpid()) + ".rgb565";
  const std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -threads 1 -i '" +
                              file + "' -f rawvideo -pix_fmt rgb565 -y '" + out + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<uint8_t> bytes(std::filesystem::file_size(out));
  std::ifstream in(out, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::filesystem::remove(out);
  return bytes;
}

// Every frame decoded by stepping forward equals the ffmpeg tool's conversion
// of the same frame, and a seek back gives the same pixels as the way forward.
class VideoDecoderPixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { reference_ = new std::vector<uint8_t>(ToolFrames(kLandscape)); }
  static void TearDownTestSuite() {
    delete reference_;
    reference_ = nullptr;
  }
  static std::vector<uint8_t> Reference(int frame) {
    const size_t size = 640 * 360 * 2;
    const auto begin = reference_->begin() + static_cast<std::ptrdiff_t>(size * frame);
    return {begin, begin + static_cast<std::ptrdiff_t>(size)};
  }
  static std::vector<uint8_t>* reference_;
};
std::vector<uint8_t>* VideoDecoderPixels::reference_ = nullptr;

// Thread counts of the decoder: one, FFmpeg's choice, and a fixed few; the
// frames must not depend on them.
constexpr int kThreadCounts[] = {1, 0, 3};

TEST_F(VideoDecoderPixels, MatchTheFfmpegToolFrameByFrame) {
  ASSERT_EQ(reference_->size(), size_t{640} * 360 * 2 * kFrames);
  for (const int threads : kThreadCounts) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.Open(kLandscape, error, threads)) << error;
    if (threads != 1) {
      EXPECT_GT(d.threadCount(), 1);
    }
    for (int frame = 0; frame < kFrames; ++frame) {
      d.ShowFrameAt(frame / kFps);
      ASSERT_EQ(FrameIndex(d), frame);
      ASSERT_EQ(Convert(d), Reference(frame)) << "frame " << frame;
    }
  }
}

// A width that is no multiple of the converters' block makes them write past
// the row's end: the destination holds exactly the frame and nothing spills.
TEST(VideoDecoder, ConvertsAPortraitClipExactlyIntoItsBuffer) {
  const std::vector<uint8_t> reference = ToolFrames(kVideos + "portrait_360x640.mp4");
  const size_t frameBytes = 360 * 640 * 2;
  ASSERT_EQ(reference.size(), frameBytes * 60);
  VideoDecoder d;
  std::string error;
  ASSERT_TRUE(d.Open(kVideos + "portrait_360x640.mp4", error)) << error;
  // A guard zone after the frame's bytes shows any write past them.
  std::vector<uint8_t> buffer(frameBytes + 256, 0xCD);
  for (const int frame : {0, 1, 31, 59}) {
    SCOPED_TRACE(frame);
    d.ShowFrameAt(frame / kFps);
    ASSERT_TRUE(d.ConvertShownFrame(buffer.data(), 360 * 2));
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + frameBytes,
                           reference.begin() + static_cast<std::ptrdiff_t>(frameBytes * frame)));
    EXPECT_TRUE(std::all_of(buffer.begin() + frameBytes, buffer.end(),
                            [](uint8_t b) { return b == 0xCD; }));
  }
}

TEST_F(VideoDecoderPixels, SeekingBackDecodesForwardToTheSameFrame) {
  for (const int threads : kThreadCounts) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.Open(kLandscape, error, threads)) << error;
    d.ShowFrameAt(3.0);
    // Mid-GOP frames need the frames from their keyframe on; B-frames need later ones too.
    for (const int frame : {75, 61, 45, 31, 29, 1, 0}) {
      SCOPED_TRACE(frame);
      d.ShowFrameAt(frame / kFps + 0.01);
      ASSERT_EQ(FrameIndex(d), frame);
      EXPECT_EQ(Convert(d), Reference(frame));
    }
  }
}

TEST_F(VideoDecoderPixels, WritesRowsAtTheGivenStride) {
  VideoDecoder d;
  std::string error;
  ASSERT_TRUE(d.Open(kLandscape, error)) << error;
  d.ShowFrameAt(1.0);
  const int stride = 640 * 2 + 64;
  std::vector<uint8_t> padded(static_cast<size_t>(stride) * 360, 0xAB);
  ASSERT_TRUE(d.ConvertShownFrame(padded.data(), stride));
  const std::vector<uint8_t> expected = Reference(30);
  for (int row = 0; row < 360; ++row) {
    const auto rowBegin = padded.begin() + static_cast<std::ptrdiff_t>(row) * stride;
    ASSERT_TRUE(std::equal(rowBegin, rowBegin + 640 * 2,
                           expected.begin() + static_cast<std::ptrdiff_t>(row) * 640 * 2))
        << "row " << row;
    ASSERT_TRUE(
        std::all_of(rowBegin + 640 * 2, rowBegin + stride, [](uint8_t b) { return b == 0xAB; }))
        << "padding of row " << row;
  }
}

}  // namespace
}  // namespace videoplayer
