// End-to-end runs of the arviewer binary about its outputs: where the trace
// goes, what a write that fails mid-run does, and how SIGINT and SIGTERM end
// a run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "runner/runner_test_support.h"

// Runs the built arviewer as a separate process and judges it by its exit status, its captured
// streams, its trace and the files left in a scratch folder. Runs that need only arguments go
// through RunArviewer, while those that need a shell's limits or redirections go through
// std::system with their paths passed through Quote. The signal test uses Spawn and WaitFor,
// because it has to hold the process id while the run is still going. Across the tests status 2
// stands for refused arguments and 4 for an output that failed once the run was under way.
extern char** environ;

using runnertest::Exists;
using runnertest::FilesIn;
using runnertest::ParseTrace;
using runnertest::ReadFile;
using runnertest::RunArviewer;
using runnertest::ScratchDir;
using runnertest::WriteFile;

namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Inside single quotes a shell takes all but the single quote literally, so an inner quote closes
// the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. This also makes
// nesting work, when a command that holds quoted paths is itself quoted.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Starts arviewer with its standard output and error going to files.
pid_t Spawn(const std::vector<std::string>& args, const std::string& out, const std::string& err) {
  std::vector<std::string> all = {ARVIEWER_EXE};
  all.insert(all.end(), args.begin(), args.end());
  // The pointers lead into the strings of `all`, so that vector has to be complete before they are
  // taken and must live until posix_spawn returns.
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The file actions take effect in the child only, so the test's own standard output and error
  // stay where they are.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int r = posix_spawn(&pid, ARVIEWER_EXE, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno, and 0 means the child was made.
  return r == 0 ? pid : -1;
}

// The raw wait status, or -1 when the process did not end within `seconds`
// (it is killed then).
int WaitFor(pid_t pid, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    // With WNOHANG waitpid returns 0 while the child still runs, which lets the loop get back to
    // its deadline.
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  // The killed child still has to be waited for, or it would stay behind as a zombie.
  waitpid(pid, &status, 0);
  return -1;
}

}  // namespace

TEST(ArviewerOutput, AnEmptyTracePathIsRefused) {
  const auto r = RunArviewer({"run", "examples/smoke", "--frames", "3", "--trace", ""});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "arviewer: --trace needs a file name (or - for standard output)\n");
}

TEST(ArviewerOutput, ADeviceGetsTheTraceWrittenIntoItAndStaysADevice) {
  const std::string dir = ScratchDir();
  const std::string null = dir + "/null";
  // On Linux, character device 1,3 is the null device. Making a node needs privileges, so an
  // ordinary user's test run skips here.
  if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "device nodes cannot be made here";
  const auto r = RunArviewer({"run", "examples/smoke", "--frames", "30", "--trace", null});
  EXPECT_EQ(r.status, 0) << r.err;
  struct stat st {};
  // lstat looks at the entry itself, so a link put in the device's place would not pass.
  ASSERT_EQ(lstat(null.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device was replaced";
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"null"});
}

TEST(ArviewerOutput, AFullDeviceStopsTheRunAtItsFirstFailedWrite) {
  const std::string dir = ScratchDir();
  const std::string full = dir + "/full";
  // Character device 1,7 is Linux's full device: a write to it fails with "No space left on
  // device", so the failure needs no disk to be filled.
  if (mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "device nodes cannot be made here";
  const auto r = RunArviewer({"run", "examples/smoke", "--frames", "1000000", "--trace", full});
  EXPECT_EQ(r.status, 4) << r.err;
  EXPECT_EQ(r.err, "arviewer: " + full + ": cannot write the trace: No space left on device\n");
  // The frame whose lines could not be written was the last.
  EXPECT_TRUE(Has(r.out, "end output-error: 1 frames, ")) << r.out;
  struct stat st {};
  ASSERT_EQ(lstat(full.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device was replaced";
}

TEST(ArviewerOutput, AFileThatCannotGrowLeavesTheEarlierTraceAndNoPartialFile) {
  const std::string dir = ScratchDir();
  const std::string trace = dir + "/out/t.jsonl";
  // The old content lets the end of the test tell a file that was left alone from one that was
  // emptied or replaced.
  WriteFile(trace, "earlier run\n");
  // A file-size limit of one 512-byte block stands in for a full disk.
  const std::string command = "trap '' XFSZ; ulimit -f 1; cd " + Quote(ARVIEWER_SOURCE_DIR) +
                              " && exec " + Quote(ARVIEWER_EXE) +
                              " run examples/demo --frames 1000000 --trace " + Quote(trace) +
                              " > /dev/null 2> " + Quote(dir + "/err");
  // std::system already hands its text to a shell, so the command is quoted as a whole to reach
  // the inner sh unexpanded.
  const int raw = std::system(("sh -c " + Quote(command)).c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 4);
  EXPECT_EQ(ReadFile(dir + "/err"),
            "arviewer: " + trace + ": cannot write the trace: File too large\n");
  EXPECT_EQ(ReadFile(trace), "earlier run\n");
  EXPECT_EQ(FilesIn(dir + "/out"), std::vector<std::string>{"t.jsonl"});
}

TEST(ArviewerOutput, AReadableLogThatCannotBeWrittenEndsTheRunWithItsReason) {
  const std::string dir = ScratchDir();
  // Only standard output is the full device here; the trace goes to an ordinary file and can still
  // be finished.
  const std::string command = "cd " + Quote(ARVIEWER_SOURCE_DIR) + " && exec " +
                              Quote(ARVIEWER_EXE) +
                              " run examples/smoke --frames 1000000 --trace " +
                              Quote(dir + "/t.jsonl") + " > /dev/full 2> " + Quote(dir + "/err");
  const int raw = std::system(("sh -c " + Quote(command)).c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 4);
  EXPECT_EQ(ReadFile(dir + "/err"),
            "arviewer: standard output: cannot write the readable log: No space left on device\n");
  // The trace itself is whole and says why the run ended.
  const auto records = ParseTrace(ReadFile(dir + "/t.jsonl"));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back()["reason"], "output-error");
  EXPECT_EQ(records.back()["frames"], 1);
}

TEST(ArviewerSignals, SigintAndSigtermEndTheRunAfterItsFrameWithAWholeTrace) {
  // `status` is 128 plus the signal's number: 128 + 2 = 130 for SIGINT and 128 + 15 = 143 for
  // SIGTERM.
  struct Case {
    int signal;
    int status;
    const char* name;
  };
  for (const Case c : {Case{SIGINT, 130, "SIGINT"}, Case{SIGTERM, 143, "SIGTERM"}}) {
    SCOPED_TRACE(c.name);
    const std::string dir = ScratchDir() + "/" + c.name;
    std::filesystem::create_directories(dir);
    const std::string trace = dir + "/t.jsonl";
    // Spawn sets no working directory, so the project's path starts from the source folder. The 60
    // s timeout is longer than the waits below (about 5 s for the start and 20 s for the end), so
    // it cannot pass for the interruption.
    const pid_t pid = Spawn({"run", std::string(ARVIEWER_SOURCE_DIR) + "/examples/smoke",
                             "--seconds", "10000000", "--timeout", "60", "--trace", trace},
                            dir + "/out", dir + "/err");
    ASSERT_GT(pid, 0);
    // Once frames run (the log is handed on after each frame), interrupt.
    for (int i = 0; i < 500 && !Has(ReadFile(dir + "/out"), "ticker: Start"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above allows about 5 s for the first log line; this pause lets some more frames go
    // by before the signal.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(kill(pid, c.signal), 0);
    const int raw = WaitFor(pid, 20);
    ASSERT_NE(raw, -1) << "the run did not end";
    // A process that died of the signal would fail here: the run has to catch it and exit by
    // itself.
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), c.status);
    const std::string out = ReadFile(dir + "/out");
    EXPECT_TRUE(Has(out, "end interrupted: ")) << out;
    EXPECT_TRUE(Has(ReadFile(dir + "/err"), std::string("interrupted by ") + c.name));
    const auto records = ParseTrace(ReadFile(trace));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back()["kind"], "end");
    EXPECT_EQ(records.back()["reason"], "interrupted");
    EXPECT_GT(records.back()["frames"].get<long long>(), 0);
    EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"err", "out", "t.jsonl"}));
  }
}
