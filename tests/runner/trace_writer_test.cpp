// The trace writer: one JSON object per line, records held back until the run
// starts, and a file that appears whole or not at all.

#include "main/runner/trace_writer.h"

#include <gtest/gtest.h>

#include <string>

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

// Builds a record in one expression. The default for fields is an empty object and not null, so a
// record without fields takes the ordinary path; null has its own check below.
engine::TraceRecord Rec(int frame, double t, std::string kind,
                        nlohmann::json fields = nlohmann::json::object()) {
  return engine::TraceRecord{frame, t, std::move(kind), std::move(fields)};
}

}  // namespace

TEST(TraceLine, PutsFrameTimeAndKindFirstThenTheFields) {
  // The stamp comes first in a fixed order, then the fields sorted by name, which is how
  // nlohmann's default object stores them: "value" comes before "view" although it was given
  // second.
  EXPECT_EQ(FormatTraceLine(Rec(240, 4.0, "view", {{"view", "Info"}, {"value", 1}})),
            R"({"frame":240,"t":4.0,"kind":"view","value":1,"view":"Info"})");
  EXPECT_EQ(FormatTraceLine(Rec(0, 0.0, "quit")), R"({"frame":0,"t":0.0,"kind":"quit"})");
  // Engine time is written exactly, so that two runs compare to the bit.
  EXPECT_EQ(FormatTraceLine(Rec(1, 1.0 / 60.0, "x")),
            R"({"frame":1,"t":0.016666666666666666,"kind":"x"})");
}

TEST(TraceLine, KeepsTheStampFromFieldsOfTheSameNameAndOddValues) {
  // A field that clashes with the stamp is kept under a name with an underscore in front, so
  // neither value is lost and no key appears twice in the object.
  EXPECT_EQ(FormatTraceLine(Rec(3, 0.5, "odd", {{"kind", "mine"}, {"frame", 9}, {"t", 1}})),
            R"({"frame":3,"t":0.5,"kind":"odd","_frame":9,"_kind":"mine","_t":1})");
  // Fields that are not an object have no names to merge, so the whole value goes under "value";
  // null adds nothing.
  EXPECT_EQ(FormatTraceLine(Rec(3, 0.5, "odd", nlohmann::json::array({1, 2}))),
            R"({"frame":3,"t":0.5,"kind":"odd","value":[1,2]})");
  EXPECT_EQ(FormatTraceLine(Rec(3, 0.5, "odd", nullptr)), R"({"frame":3,"t":0.5,"kind":"odd"})");
  // A log line with bytes that are not UTF-8 still makes a valid line.
  const std::string line =
      FormatTraceLine(Rec(0, 0, "log", {{"text", std::string("bad \xff byte")}}));
  // By default nlohmann's dump throws on invalid UTF-8, so the formatter has to deal with the
  // stray byte itself. Only the validity of the line is checked, not what the byte turns into.
  EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
  // Text with quotes and new lines stays on one line.
  const std::string quoted = FormatTraceLine(Rec(0, 0, "log", {{"text", "a \"b\"\nc"}}));
  // A raw line break would split the record in two for a reader that takes one object per line; it
  // must be escaped and come back unchanged when parsed.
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
    ASSERT_EQ(FilesIn(dir).size(), 1u);
    // Until Commit the records go to a temporary file beside the destination. Only the start of
    // its name is checked, since the rest is left to the writer.
    EXPECT_EQ(FilesIn(dir)[0].rfind("run.jsonl.partial-", 0), 0u);
    w.Write(Rec(2, 1.0, "end", {{"reason", "reached-end"}}));
    w.Commit();
  }
  EXPECT_EQ(ReadFile(path),
            "{\"frame\":0,\"t\":0.0,\"kind\":\"scene-load\",\"index\":0}\n"
            "{\"frame\":1,\"t\":0.5,\"kind\":\"view\",\"view\":\"Info\"}\n"
            "{\"frame\":2,\"t\":1.0,\"kind\":\"end\",\"reason\":\"reached-end\"}\n");
  // The temporary file is gone as well, and the record written before Begin came first in the text
  // above.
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
    // Abandon is final: a Commit after it must not replace the earlier file.
    w.Commit();  // after Abandon: nothing
  }
  {
    TraceWriter w(path);  // dropped without Commit: abandoned too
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
  w.Write(Rec(0, 0, "end"));
  // Begin was not called, yet the record held back must still reach the file.
  w.Commit();
  EXPECT_EQ(ReadFile(path), "{\"frame\":0,\"t\":0.0,\"kind\":\"end\"}\n");
}

TEST(TraceWriter, NamesAnUnwritableDestination) {
  const std::string dir = ScratchDir();
  try {
    // The constructor itself must throw, so a bad destination is reported before the run and not
    // at its end.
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
  // The refused writers must leave no temporary file behind.
  EXPECT_TRUE(FilesIn(dir).empty());
}
