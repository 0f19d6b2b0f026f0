// The trace writer: one JSON object per line, records held back until the run
// starts, and a file that appears whole or not at all.

#include "main/runner/trace_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "runner/runner_test_support.h"

using runner::FormatTraceLine;
using runner::TraceFileError;
using runner::TraceWriter;
using runnertest::Exists;
using runnertest::FilesIn;
using runnertest::ReadFile;
using runnertest::ScratchDir;
using runnertest::WriteFile;

namespace {

// Checks the JSON line made from a single record, then runs TraceWriter against real files, links,
// a pipe and device nodes in a scratch folder. For an ordinary file, records gather in a temporary
// file beside the destination, which takes the final name only at Commit; Abandon or destruction
// drops it. Records written before Begin are held back and come out first, in order. Pipes and
// devices are written directly, as they must stay what they are. Rec builds the records, with an
// empty object when a test needs no fields.
engine::TraceRecord Rec(int frame, double t, std::string kind,
                        nlohmann::json fields = nlohmann::json::object()) {
  return engine::TraceRecord{frame, t, std::move(kind), std::move(fields)};
}

// Uses lstat so that a link to a device does not count: the node itself must still be there after
// a trace was written to it.
bool IsCharDevice(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// A character device node of the kernel's memory devices in the scratch folder
// (3: null, 7: full), so that no test can harm the machine's own /dev; false
// where device nodes cannot be made.
bool MakeDevice(const std::string& path, unsigned minor) {
  return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

}  // namespace

TEST(TraceLine, PutsFrameTimeAndKindFirstThenTheFields) {
  // The fields come out sorted by name, as nlohmann::json keeps its objects, so "value" precedes
  // "view" although it was given second. The stamp does not follow that sorting.
  EXPECT_EQ(FormatTraceLine(Rec(240, 4.0, "view", {{"view", "Info"}, {"value", 1}})),
            R"({"frame":240,"t":4.0,"kind":"view","value":1,"view":"Info"})");
  EXPECT_EQ(FormatTraceLine(Rec(0, 0.0, "quit")), R"({"frame":0,"t":0.0,"kind":"quit"})");
  // Engine time is written exactly, so that two runs compare to the bit.
  EXPECT_EQ(FormatTraceLine(Rec(1, 1.0 / 60.0, "x")),
            R"({"frame":1,"t":0.016666666666666666,"kind":"x"})");
}

TEST(TraceLine, KeepsTheStampFromFieldsOfTheSameNameAndOddValues) {
  // A field that shares a name with the stamp gets an underscore in front, so neither value is
  // lost and no key appears twice.
  EXPECT_EQ(FormatTraceLine(Rec(3, 0.5, "odd", {{"kind", "mine"}, {"frame", 9}, {"t", 1}})),
            R"({"frame":3,"t":0.5,"kind":"odd","_frame":9,"_kind":"mine","_t":1})");
  // Fields that are not an object have no names of their own, so they go under "value"; null adds
  // nothing.
  EXPECT_EQ(FormatTraceLine(Rec(3, 0.5, "odd", nlohmann::json::array({1, 2}))),
            R"({"frame":3,"t":0.5,"kind":"odd","value":[1,2]})");
  EXPECT_EQ(FormatTraceLine(Rec(3, 0.5, "odd", nullptr)), R"({"frame":3,"t":0.5,"kind":"odd"})");
  // A log line with bytes that are not UTF-8 still makes a valid line.
  const std::string line =
      FormatTraceLine(Rec(0, 0, "log", {{"text", std::string("bad \xff byte")}}));
  // By default nlohmann::json throws when it writes out invalid UTF-8, so the formatter has to
  // deal with such bytes itself. Parsing with exceptions off gives a discarded value for a bad
  // line.
  EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
  // Text with quotes and new lines stays on one line.
  const std::string quoted = FormatTraceLine(Rec(0, 0, "log", {{"text", "a \"b\"\nc"}}));
  // A raw line break would split one record into two lines for a reader that goes line by line.
  EXPECT_EQ(quoted.find('\n'), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(quoted)["text"], "a \"b\"\nc");
}

TEST(TraceWriter, WritesNothingUntilCommittedAndThenTheWholeTrace) {
  const std::string dir = ScratchDir();
  const std::string path = dir + "/run.jsonl";
  {
    TraceWriter w(path);
    w.Write(Rec(0, 0, "scene-load", {{"index", 0}}));  // held back: the run has not started
    w.Begin();
    w.Write(Rec(1, 0.5, "view", {{"view", "Info"}}));
    EXPECT_FALSE(Exists(path)) << "the trace may only appear once complete";
    // The temporary file is in the destination's own folder, and a rename can replace a file in
    // one step only within one file system.
    ASSERT_EQ(FilesIn(dir).size(), 1u);
    EXPECT_EQ(FilesIn(dir)[0].rfind("run.jsonl.partial-", 0), 0u);
    w.Write(Rec(2, 1.0, "end", {{"reason", "reached-end"}}));
    w.Commit();
  }
  EXPECT_EQ(ReadFile(path),
            "{\"frame\":0,\"t\":0.0,\"kind\":\"scene-load\",\"index\":0}\n"
            "{\"frame\":1,\"t\":0.5,\"kind\":\"view\",\"view\":\"Info\"}\n"
            "{\"frame\":2,\"t\":1.0,\"kind\":\"end\",\"reason\":\"reached-end\"}\n");
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"run.jsonl"});
}

TEST(TraceWriter, AnAbandonedTraceLeavesAnEarlierFileAndNoTemporaryOne) {
  const std::string dir = ScratchDir();
  const std::string path = dir + "/run.jsonl";
  WriteFile(path, "earlier run\n");
  {
    TraceWriter w(path);
    w.Begin();
    w.Write(Rec(0, 0, "log", {{"text", "half"}}));
    w.Abandon();
    w.Commit();  // after Abandon: nothing
  }
  {
    TraceWriter w(path);  // dropped without Commit: abandoned too
    // Begin is never called here, so the destructor must also drop a record that is still held
    // back.
    w.Write(Rec(0, 0, "log", {{"text", "half"}}));
  }
  EXPECT_EQ(ReadFile(path), "earlier run\n");
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"run.jsonl"});
}

TEST(TraceWriter, ACommittedTraceReplacesAnEarlierFile) {
  const std::string dir = ScratchDir();
  const std::string path = dir + "/run.jsonl";
  WriteFile(path, "earlier run\n");
  TraceWriter w(path);
  // There is no Begin before Commit, so Commit itself has to let out the held-back record.
  w.Write(Rec(0, 0, "end"));
  w.Commit();
  EXPECT_EQ(ReadFile(path), "{\"frame\":0,\"t\":0.0,\"kind\":\"end\"}\n");
}

TEST(TraceWriter, NamesAnUnwritableDestination) {
  const std::string dir = ScratchDir();
  try {
    // The constructor reports the problem, so a bad path is known before any record is written.
    TraceWriter w(dir + "/missing/run.jsonl");
    FAIL() << "no error";
  } catch (const TraceFileError& e) {
    EXPECT_EQ(std::string(e.what()),
              dir + "/missing/run.jsonl: cannot write the trace: No such file or directory");
  }
  try {
    TraceWriter w(dir);
    FAIL() << "no error";
  } catch (const TraceFileError& e) {
    EXPECT_EQ(std::string(e.what()), dir + ": cannot write the trace: it is a folder");
  }
  EXPECT_THROW(TraceWriter(""), TraceFileError);
  // None of the refused destinations may leave a temporary file behind in this folder.
  EXPECT_TRUE(FilesIn(dir).empty());
}

TEST(TraceWriter, ALinkIsFollowedItsTargetReplacedAndTheLinkKept) {
  namespace fs = std::filesystem;
  const std::string dir = ScratchDir();
  WriteFile(dir + "/target.jsonl", "earlier run\n");
  // A relative link counts from the folder it lies in, not from the working directory of the test.
  fs::create_symlink("target.jsonl", dir + "/link.jsonl");            // relative, to a file
  fs::create_symlink(dir + "/later.jsonl", dir + "/dangling.jsonl");  // to nothing yet
  fs::create_symlink("link.jsonl", dir + "/chain.jsonl");             // to a link
  // The order matters for the contents checked below: link.jsonl writes target.jsonl first, then
  // chain.jsonl reaches the same file through two links and replaces it, so "via" ends as
  // chain.jsonl.
  for (const char* name : {"link.jsonl", "dangling.jsonl", "chain.jsonl"}) {
    TraceWriter w(dir + "/" + name);
    w.Begin();
    w.Write(Rec(0, 0, "end", {{"via", name}}));
    w.Commit();
  }
  // Renaming onto the link's own path would turn the link into a plain file; the final target has
  // to be worked out first.
  EXPECT_TRUE(fs::is_symlink(dir + "/link.jsonl"));
  EXPECT_TRUE(fs::is_symlink(dir + "/dangling.jsonl"));
  EXPECT_TRUE(fs::is_symlink(dir + "/chain.jsonl"));
  EXPECT_EQ(ReadFile(dir + "/target.jsonl"),
            "{\"frame\":0,\"t\":0.0,\"kind\":\"end\",\"via\":\"chain.jsonl\"}\n");
  EXPECT_EQ(ReadFile(dir + "/later.jsonl"),
            "{\"frame\":0,\"t\":0.0,\"kind\":\"end\",\"via\":\"dangling.jsonl\"}\n");
  EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"chain.jsonl", "dangling.jsonl", "later.jsonl",
                                                    "link.jsonl", "target.jsonl"}));

  // These two links point at each other and never reach a file, so following them has to end in an
  // error and not go on for ever.
  fs::create_symlink("loop-b", dir + "/loop-a");
  fs::create_symlink("loop-a", dir + "/loop-b");
  EXPECT_THROW(TraceWriter(dir + "/loop-a"), TraceFileError);
}

TEST(TraceWriter, AFifoIsWrittenInOrderAndNeverReplaced) {
  const std::string dir = ScratchDir();
  const std::string fifo = dir + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::string received;
  // Opening a pipe for writing waits until someone opens it for reading, so the reader needs its
  // own thread. It reads until the writing end is closed.
  std::thread reader([&] {
    std::ifstream in(fifo, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    received = s.str();
  });
  {
    TraceWriter w(fifo);  // opens once the reader has
    EXPECT_TRUE(w.direct());
    w.Write(Rec(0, 0, "scene-load"));
    w.Begin();
    w.Write(Rec(1, 0.5, "view"));
    w.Flush();
    w.Write(Rec(2, 1.0, "end"));
    w.Commit();
  }
  // The writer's block has to end before this, or the reader might never see the end of the data.
  // Only after the join may this thread look at the received text.
  reader.join();
  EXPECT_EQ(received,
            "{\"frame\":0,\"t\":0.0,\"kind\":\"scene-load\"}\n"
            "{\"frame\":1,\"t\":0.5,\"kind\":\"view\"}\n"
            "{\"frame\":2,\"t\":1.0,\"kind\":\"end\"}\n");
  struct stat st {};
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"pipe"});
}

TEST(TraceWriter, ADeviceIsWrittenDirectlyAndAFailedWriteEndsTheTraceWithItsReason) {
  const std::string dir = ScratchDir();
  if (!MakeDevice(dir + "/null", 3) || !MakeDevice(dir + "/full", 7))
    GTEST_SKIP() << "device nodes cannot be made here";
  {
    TraceWriter w(dir + "/null");
    EXPECT_TRUE(w.direct());
    w.Begin();
    w.Write(Rec(0, 0, "end"));
    w.Commit();
  }
  EXPECT_TRUE(IsCharDevice(dir + "/null"));

  // This device refuses data with "no space left". Write only fills a buffer, so the failure shows
  // at Flush and not before.
  TraceWriter w(dir + "/full");
  w.Begin();
  w.Write(Rec(0, 0, "view"));
  EXPECT_FALSE(w.failed());
  w.Flush();
  EXPECT_TRUE(w.failed());
  EXPECT_EQ(w.error(), dir + "/full: cannot write the trace: No space left on device");
  w.Write(Rec(1, 0, "view"));  // ignored from now on
  try {
    // Commit throws the error kept from the earlier Flush; the ignored Write in between has not
    // changed it.
    w.Commit();
    FAIL() << "no error";
  } catch (const TraceFileError& e) {
    EXPECT_EQ(std::string(e.what()), w.error());
  }
  EXPECT_TRUE(IsCharDevice(dir + "/full"));
  EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"full", "null"}));
}
