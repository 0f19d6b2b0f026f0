// The progress line of a long run: shown on the error stream while the frames
// run, erased before every other line, so that the summary takes its place.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "main/runner/run.h"
#include "runner/runner_test_support.h"

namespace {

struct Captured {
  std::string out;
  std::string err;
  int status = -1;
};

Captured RunWithProgress(std::optional<bool> progress) {
  const std::string dir = runnertest::ScratchDir();
  runnertest::WriteFile(dir + "/s.txt", "at 0.1 target stones tracked\n");
  runner::RunOptions o;
  o.project = "examples/demo";
  o.scenario = dir + "/s.txt";
  o.frames = 20;
  o.progress = progress;
  o.progressInterval = 0.0;  // every frame
  std::FILE* out = std::fopen((dir + "/out").c_str(), "w+");
  std::FILE* err = std::fopen((dir + "/err").c_str(), "w+");
  Captured c;
  c.status = runner::RunProject(o, {out, err});
  std::fclose(out);
  std::fclose(err);
  c.out = runnertest::ReadFile(dir + "/out");
  c.err = runnertest::ReadFile(dir + "/err");
  return c;
}

TEST(RunProgress, ShowsEngineTimeAndSpeedAndIsErasedBeforeTheSummary) {
  const Captured c = RunWithProgress(true);
  ASSERT_EQ(c.status, 0) << c.err;
  EXPECT_NE(c.err.find("\r[  0.000] frame 1 of 20, "), std::string::npos) << c.err;
  EXPECT_NE(c.err.find("\r[  0.300] frame 19 of 20, "), std::string::npos) << c.err;
  EXPECT_NE(c.err.find("x real time\033[K"), std::string::npos);
  // The last thing on the error stream erases the line; the log is whole.
  const std::string erase = "\r\033[K";
  ASSERT_GE(c.err.size(), erase.size());
  EXPECT_EQ(c.err.substr(c.err.size() - erase.size()), erase);
  EXPECT_EQ(c.out.find('\r'), std::string::npos);
  EXPECT_NE(c.out.find("end reached-end: 20 frames"), std::string::npos) << c.out;
}

TEST(RunProgress, NoneWhenTheErrorStreamIsNoTerminal) {
  const Captured c = RunWithProgress(std::nullopt);  // a file, not a terminal
  ASSERT_EQ(c.status, 0) << c.err;
  EXPECT_EQ(c.err, "");
}

}  // namespace
