// End-to-end runs of the arviewer binary on small projects: the readable log,
// the trace, the exit status, and what each kind of bad input reports.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runner/runner_test_support.h"

using runnertest::Exists;
using runnertest::FilesIn;
using runnertest::OfKind;
using runnertest::ParseTrace;
using runnertest::ReadFile;
using runnertest::RunArviewer;
using runnertest::ScratchDir;
using runnertest::WriteFile;

namespace {

// Plays small projects through RunArviewer, which hands back the exit status and both streams, and
// then reads the trace file with ParseTrace and OfKind to check single records. Expected frames
// follow from the default rate of 60 a second: an event at T seconds falls on frame T * 60,
// counted from 0. A finished run exits with 0, bad input with 2 and a timeout with 3. The tests of
// the check command use the same helpers but look mostly at the messages, which name the file and
// the place of the fault.
const std::string kTargets = "tests/runner/fixtures/targets";
const std::string kDangling = "tests/runner/fixtures/dangling";

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST(ArviewerRun, TheSmokeProjectRunsItsFramesAndEndsTheTraceWithTheEnd) {
  const std::string dir = ScratchDir();
  const std::string trace = dir + "/smoke.jsonl";
  const auto r = RunArviewer({"run", "examples/smoke", "--frames", "600", "--trace", trace});
  ASSERT_EQ(r.status, 0) << r.err;
  // Log lines carry the time at which their frame starts. Update 600 belongs to frame 599, and 599
  // / 60 = 9.983.
  EXPECT_TRUE(Has(r.out, "[  9.983] ticker: Update #600")) << r.out;
  // The end line is stamped with the last frame's start, while its engine time counts the whole
  // run: 600 / 60 = 10.000 s.
  EXPECT_TRUE(Has(r.out, "[  9.983] end reached-end: 600 frames, 10.000 s engine time, ")) << r.out;
  EXPECT_TRUE(r.err.empty()) << r.err;

  const auto records = ParseTrace(ReadFile(trace));
  ASSERT_FALSE(records.empty());
  const auto loads = OfKind(records, "scene-load");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]["scene"], "scenes/smoke.json");
  EXPECT_EQ(loads[0]["index"], 0);
  const nlohmann::json& end = records.back();
  EXPECT_EQ(end["kind"], "end");
  EXPECT_EQ(end["reason"], "reached-end");
  EXPECT_EQ(end["frames"], 600);
  // `frames` is a count and `frame` the index of the last one, so they differ by one.
  EXPECT_EQ(end["frame"], 599);
  EXPECT_DOUBLE_EQ(end["seconds"].get<double>(), 10.0);
  // Being the last record does not prove there is no earlier end record, hence the count.
  EXPECT_EQ(OfKind(records, "end").size(), 1u);
  // Awake, OnEnable and Start of two loggers, five Update lines of one and two of the other.
  EXPECT_EQ(OfKind(records, "log").size(), 13u);
  // The trace is the only file left: nothing temporary stays beside it.
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"smoke.jsonl"});
}

TEST(ArviewerRun, AScenarioPlaysAtItsTimesAndTheRunEndsASettleTimeAfterIt) {
  const std::string dir = ScratchDir();
  WriteFile(dir + "/s.txt",
            "# find the stones, then lose them\n"
            "at 0.5 target stones tracked\n"
            "at 1.0 tap 320 568\n"
            "frame 90 target stones notfound\n"
            "at 2 ui-click Canvas/Close\n"
            "at 2 share-result shared\n");
  const auto r =
      RunArviewer({"run", kTargets, "--scenario", dir + "/s.txt", "--trace", dir + "/t.jsonl"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "[  0.500] > target stones tracked (line 2)")) << r.out;
  EXPECT_TRUE(Has(r.out, "[  0.500] trackable from=NotFound target=stones to=Tracked")) << r.out;
  // 2 s of events and 1 s to settle.
  EXPECT_TRUE(Has(r.out, "end reached-end: 180 frames, 3.000 s engine time")) << r.out;

  const auto records = ParseTrace(ReadFile(dir + "/t.jsonl"));
  const auto scenario = OfKind(records, "scenario");
  // The remark gives no record, so the five events make five.
  ASSERT_EQ(scenario.size(), 5u);
  EXPECT_EQ(scenario[0]["frame"], 30);
  EXPECT_EQ(scenario[1]["frame"], 60);
  // The record keeps the event's text without the time in front of it.
  EXPECT_EQ(scenario[1]["event"], "tap 320 568");
  EXPECT_EQ(scenario[2]["frame"], 90);
  const auto trackable = OfKind(records, "trackable");
  // The target changes state twice, once for each target event; the tap, the click and the share
  // result leave it alone.
  ASSERT_EQ(trackable.size(), 2u);
  EXPECT_EQ(trackable[0]["frame"], 30);
  EXPECT_EQ(trackable[0]["to"], "Tracked");
  EXPECT_EQ(trackable[1]["frame"], 90);
  EXPECT_EQ(trackable[1]["to"], "NotFound");
  const auto clicks = OfKind(records, "ui-click");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["path"], "Canvas/Close");
  EXPECT_EQ(clicks[0]["frame"], 120);
  // No share sheet is open: the result reaches no one.
  ASSERT_EQ(OfKind(records, "share-result").size(), 1u);
  // The script's lower-case word shows up in the trace in capitals.
  EXPECT_EQ(OfKind(records, "share-result")[0]["result"], "SHARED");
  EXPECT_EQ(OfKind(records, "share-result")[0]["handled"], false);
  EXPECT_EQ(records.back()["kind"], "end");
  // The length follows from the script alone: (2 + 1) s * 60 = 180 frames.
  EXPECT_EQ(records.back()["frames"], 180);
}

TEST(ArviewerRun, TwoRunsOfTheSameScenarioWriteTheSameTrace) {
  const std::string dir = ScratchDir();
  // The script brings in a pause, a resume and a target state given as a number, so the comparison
  // covers more than plain frames.
  WriteFile(dir + "/s.txt",
            "at 0.25 target stones detected\nat 0.75 pause\nat 1 resume\nat 1.2 target stones 0\n");
  ASSERT_EQ(
      RunArviewer({"run", kTargets, "--scenario", dir + "/s.txt", "--trace", dir + "/a.jsonl"})
          .status,
      0);
  ASSERT_EQ(
      RunArviewer({"run", kTargets, "--scenario", dir + "/s.txt", "--trace", dir + "/b.jsonl"})
          .status,
      0);
  const std::string a = ReadFile(dir + "/a.jsonl");
  // Without this check two empty traces would count as equal.
  EXPECT_FALSE(a.empty());
  // The files are compared byte for byte, so nothing that differs between runs, such as a
  // wall-clock time or the trace's own name, may get into a trace.
  EXPECT_EQ(a, ReadFile(dir + "/b.jsonl"));
}

TEST(ArviewerRun, AQuitEndsTheRunAfterItsFrame) {
  const std::string dir = ScratchDir();
  // The second event lies beyond the quit and must leave no mark.
  WriteFile(dir + "/s.txt", "at 0.5 quit\nat 3 target stones tracked\n");
  const auto r =
      RunArviewer({"run", kTargets, "--scenario", dir + "/s.txt", "--trace", dir + "/t.jsonl"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The quit falls on frame 0.5 * 60 = 30. That frame is still finished, so frames 0 to 30 make
  // 31, and no settle time follows.
  EXPECT_TRUE(Has(r.out, "end quit: 31 frames")) << r.out;
  const auto records = ParseTrace(ReadFile(dir + "/t.jsonl"));
  ASSERT_EQ(OfKind(records, "quit").size(), 1u);
  EXPECT_EQ(OfKind(records, "quit")[0]["frame"], 30);
  EXPECT_TRUE(OfKind(records, "trackable").empty());
  EXPECT_EQ(records.back()["reason"], "quit");
  EXPECT_EQ(records.back()["frame"], 30);
}

TEST(ArviewerRun, TheTraceOnStandardOutputSendsTheReadableLogToStandardError) {
  const auto r = RunArviewer({"run", "examples/smoke", "--frames", "3", "--trace", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto records = ParseTrace(r.out);  // every line of standard output is a record
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back()["kind"], "end");
  // The log moves to the other stream as a whole, with its end line, since one log line among the
  // records would spoil the trace for its reader.
  EXPECT_TRUE(Has(r.err, "end reached-end: 3 frames")) << r.err;
}

TEST(ArviewerRun, SecondsFramesRateSceneAndScreenOptionsShapeTheRun) {
  const std::string dir = ScratchDir();
  auto r = RunArviewer({"run", "examples/smoke", "--seconds", "2", "--fps", "30"});
  ASSERT_EQ(r.status, 0) << r.err;
  // 2 s at 30 frames a second make 60 frames, so --fps changes the step of the engine's time and
  // not just the pace.
  EXPECT_TRUE(Has(r.out, "end reached-end: 60 frames, 2.000 s engine time")) << r.out;

  // --scene counts from 0, so 1 picks the second scene of the build list.
  r = RunArviewer({"run", kTargets, "--scene", "1", "--frames", "2", "--screen", "800x600", "--dpi",
                   "160", "--trace", dir + "/t.jsonl"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "second: Start")) << r.out;
  const auto records = ParseTrace(ReadFile(dir + "/t.jsonl"));
  // A single load means the run starts in the chosen scene without passing through scene 0.
  ASSERT_EQ(OfKind(records, "scene-load").size(), 1u);
  EXPECT_EQ(OfKind(records, "scene-load")[0]["scene"], "scenes/second.json");

  // Without a scenario or a length the run lasts ten seconds.
  r = RunArviewer({"run", "examples/smoke"});
  ASSERT_EQ(r.status, 0) << r.err;
  // 10 s at the default 60 frames a second.
  EXPECT_TRUE(Has(r.out, "end reached-end: 600 frames")) << r.out;
}

TEST(ArviewerRun, EventsAfterAShorterRunAreReportedAsNotApplied) {
  const std::string dir = ScratchDir();
  WriteFile(dir + "/s.txt", "at 0.1 target stones tracked\nat 5 quit\nat 6 pause\n");
  // --seconds overrides the length that the scenario would give. Of the three events only the one
  // at 0.1 s falls within the second, so two are left over.
  const auto r = RunArviewer({"run", kTargets, "--scenario", dir + "/s.txt", "--seconds", "1"});
  // Left-over events are worth a note and do not turn the run into a failure.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(
      Has(r.out, "note: 2 scenario events come after the end of the run and were not applied"))
      << r.out;
}

TEST(ArviewerRun, TheWatchdogEndsARunThatTakesTooLong) {
  const std::string dir = ScratchDir();
  // Ten million seconds of engine time at 60 frames a second are 600 million frames, far more than
  // 0.3 s of wall-clock time can hold, so only the timeout can end this run.
  const auto r = RunArviewer({"run", "examples/smoke", "--seconds", "10000000", "--timeout", "0.3",
                              "--trace", dir + "/t.jsonl"});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(Has(r.err, "arviewer: the run passed its 0.3 s wall-clock timeout (--timeout)"))
      << r.err;
  EXPECT_TRUE(Has(r.out, "end timeout: ")) << r.out;
  const auto records = ParseTrace(ReadFile(dir + "/t.jsonl"));
  ASSERT_FALSE(records.empty());
  // A timeout ends the run in good order: the trace still gets its closing record, with the reason
  // in it.
  EXPECT_EQ(records.back()["kind"], "end");
  EXPECT_EQ(records.back()["reason"], "timeout");
  // How many frames fit into the time depends on the machine, so the test asks only for more than
  // none.
  EXPECT_GT(records.back()["frames"].get<long long>(), 0);
}

TEST(ArviewerRun, BadInputIsNamedExitsWithTwoAndWritesNoTrace) {
  const std::string dir = ScratchDir();
  // The first line is sound and the second lacks a coordinate, so the message has to carry the
  // right line number, 2. The next file is built the same way with a name the scene does not know.
  WriteFile(dir + "/malformed.txt", "at 0.5 target stones tracked\nat 1 tap 320\n");
  WriteFile(dir + "/unknown-target.txt",
            "at 0.5 target stones tracked\nat 1 target tarmac tracked\n");
  WriteFile(dir + "/unknown-path.txt", "at 1 ui-click Canvas/Open\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // One path serves nearly all the cases, because none of them may ever create it.
  const std::string trace = dir + "/t.jsonl";
  // The cases go from the scenario through the project and its scenes to the options. --scene 2 is
  // one too far, as two scenes have the indexes 0 and 1. The last case asks for a trace in a
  // folder that does not exist: that shows before the run starts and so gives 2, unlike a write
  // that fails during the run, which gives 4.
  const std::vector<Case> cases = {
      {{"run", kTargets, "--scenario", dir + "/malformed.txt", "--trace", trace},
       "arviewer: " + dir + "/malformed.txt:2: tap needs Y (usage: tap X Y)\n"},
      {{"run", kTargets, "--scenario", dir + "/unknown-target.txt", "--trace", trace},
       "arviewer: " + dir + "/unknown-target.txt:2: the scene " + kTargets +
           "/scenes/main.json has no image target named \"tarmac\" (it has \"stones\")\n"},
      {{"run", kTargets, "--scenario", dir + "/unknown-path.txt", "--trace", trace},
       "arviewer: " + dir + "/unknown-path.txt:1: the scene " + kTargets +
           "/scenes/main.json has no object at the path \"Canvas/Open\"\n"},
      {{"run", kTargets, "--scenario", dir + "/none.txt", "--trace", trace},
       "arviewer: " + dir + "/none.txt: no scenario file here\n"},
      {{"run", dir + "/no-project", "--trace", trace},
       "arviewer: " + dir + "/no-project: no project folder here\n"},
      {{"run", dir, "--trace", trace},
       "arviewer: " + dir + "/project.json: the project folder has no project.json\n"},
      {{"run", kDangling, "--trace", trace},
       "arviewer: " + kDangling +
           "/scenes/main.json: at /objects/0/components/0/fields/menuHandler: field "
           "\"menuHandler\": no object "
           "\"Menu/Handler\": no object named \"Handler\" under \"Menu\"\n"},
      {{"run", kTargets, "--scene", "2", "--trace", trace},
       "arviewer: " + kTargets +
           "/project.json: --scene 2 is not in the build list (it holds 2 scenes)\n"},
      {{"run", kTargets, "--screen", "800by600", "--trace", trace},
       "arviewer: --screen \"800by600\" is not WxH in pixels (for instance 640x1136)\n"},
      {{"run", kTargets, "--fps", "0", "--trace", trace},
       "arviewer: --fps must be a number of frames per second from 1 to 1000\n"},
      // A frame time of 1e300 s would hold endless fixed steps.
      {{"run", kTargets, "--fps", "1e-300", "--frames", "3", "--trace", trace},
       "arviewer: --fps must be a number of frames per second from 1 to 1000\n"},
      {{"run", kTargets, "--background", dir + "/none.png", "--trace", trace},
       "arviewer: --background " + dir + "/none.png: cannot be read\n"},
      {{"run", kTargets, "--background", dir + "/malformed.txt", "--trace", trace},
       "arviewer: --background " + dir + "/malformed.txt: not a PNG or JPEG image ("},
      {{"run", kTargets, "--trace", dir + "/missing/t.jsonl"},
       "arviewer: " + dir +
           "/missing/t.jsonl: cannot write the trace: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const auto r = RunArviewer(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    // A search rather than a full comparison, because the message for the image that cannot be
    // read stops at its opening bracket and leaves the decoder's own words open.
    EXPECT_TRUE(Has(r.err, c.message)) << "expected: " << c.message << "got: " << r.err;
    // No end line means the input was refused before a run had begun.
    EXPECT_FALSE(Has(r.out, "end ")) << r.out;
    EXPECT_FALSE(Exists(trace)) << c.message;
  }
  // Only the files written by the test itself may be there, so a temporary file left by a refused
  // run would show up here.
  EXPECT_EQ(FilesIn(dir),
            (std::vector<std::string>{"malformed.txt", "unknown-path.txt", "unknown-target.txt"}));
}

TEST(ArviewerRun, UsageMistakesExitWithTwoAndHelpWithZero) {
  const auto none = RunArviewer({});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.err, "arviewer: a command is required: run or check (arviewer --help)\n");
  // The command alone is not enough; it also needs a project.
  EXPECT_EQ(RunArviewer({"run"}).status, 2);
  // A near miss is not taken for the command it resembles.
  const auto unknown = RunArviewer({"runn", "examples/smoke"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err,
            "arviewer: unknown command \"runn\": the commands are run and check (arviewer "
            "--help)\n");
  const auto version = RunArviewer({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("arviewer ")) << version.out;
  // Requires at least one character of version text between the name and the line end, without
  // fixing which, so a new version does not break the test.
  EXPECT_GT(version.out.size(), std::string("arviewer \n").size());
  // The two options both set the length of the run, so giving them together is refused even though
  // each is valid alone.
  EXPECT_EQ(RunArviewer({"run", "examples/smoke", "--frames", "3", "--seconds", "1"}).status, 2);
  EXPECT_EQ(RunArviewer({"run", "examples/smoke", "--frames", "many"}).status, 2);
  const auto help = RunArviewer({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Has(help.out, "arviewer check PROJECT")) << help.out;
  // Asking for help outranks the missing project, which by itself would give 2.
  const auto runHelp = RunArviewer({"run", "--help"});
  EXPECT_EQ(runHelp.status, 0);
  EXPECT_TRUE(Has(runHelp.out, "--scenario")) << runHelp.out;
}

TEST(ArviewerCheck, AcceptsSoundProjectsAndNamesTheFaultsOfBrokenOnes) {
  auto r = RunArviewer({"check", kTargets});
  EXPECT_EQ(r.status, 0) << r.err;
  // The whole output is compared, so a sound project gives this one line of counts and nothing
  // else.
  EXPECT_EQ(r.out, kTargets + ": ok: 2 scenes, 0 prefabs, 0 resources, 0 videos\n");
  EXPECT_EQ(RunArviewer({"check", "examples/smoke"}).status, 0);

  r = RunArviewer({"check", kDangling});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(
      Has(r.err, kDangling + "/scenes/main.json: at /objects/0/components/0/fields/menuHandler"))
      << r.err;
  // After the faults themselves comes a line with their number.
  EXPECT_TRUE(Has(r.err, kDangling + ": 1 fault")) << r.err;

  r = RunArviewer({"check", "tests/runner/fixtures/none"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Has(r.err, "tests/runner/fixtures/none: no project folder here")) << r.err;
}

TEST(ArviewerCheck, ANumberBeyondADoubleIsBadInputWithItsFileAndPlace) {
  // Each case puts a number too large for a double, whose limit is about 1.8e308, into another
  // file of a small project. `place` counts lines and columns from 1 and points at the number's
  // first character, the minus sign included: in the scene the second line starts with a space,
  // and 1e400 stands at column 12.
  struct Case {
    const char* file;  // the file that holds the number
    const char* text;
    const char* place;  // ":LINE:COLUMN: reason" after the file
  };
  const char* project = R"({"name": "P", "scenes": ["scenes/main.json"]})";
  const char* scene = R"({"objects": [{"name": "A"}]})";
  const Case cases[] = {
      {"project.json", "{\"name\": \"P\", \"scenes\": [\"scenes/main.json\"], \"n\": 5e511}",
       ":1:52: the number 5e511 is beyond the range of a double"},
      {"scenes/main.json", "{\"objects\": [{\"name\": \"A\",\n \"scale\": [1e400, 1, 1]}]}",
       ":2:12: the number 1e400 is beyond the range of a double"},
      {"prefabs/p.json", "{\"name\": \"P\", \"position\": [0, -1e999, 0]}",
       ":1:31: the number -1e999 is beyond the range of a double"},
  };
  for (const Case& c : cases) {
    const std::string dir = ScratchDir();
    // The sound project is written first. The case's file then replaces one of these two, or joins
    // them as a prefab, so there is one fault at a time.
    WriteFile(dir + "/project.json", project);
    WriteFile(dir + "/scenes/main.json", scene);
    WriteFile(dir + "/" + c.file, c.text);
    const std::string message = dir + "/" + c.file + c.place;
    const auto check = RunArviewer({"check", dir});
    EXPECT_EQ(check.status, 2) << c.file << ": " << check.err;
    // check may print more than the fault, such as its count, so the message is searched for; run
    // has to print this line alone.
    EXPECT_TRUE(Has(check.err, "arviewer: " + message + "\n")) << check.err;
    if (std::string(c.file) == "prefabs/p.json") continue;  // a run loads no prefab it needs not
    const auto run = RunArviewer({"run", dir, "--frames", "2"});
    EXPECT_EQ(run.status, 2) << c.file << ": " << run.err;
    EXPECT_EQ(run.err, "arviewer: " + message + "\n");
  }
}

TEST(ArviewerCheck, AVideoThatIsAPlaylistIsAFaultInCheckAndAFailedLoadInRun) {
  namespace fs = std::filesystem;
  const std::string dir = ScratchDir();
  const std::string project = dir + "/demo";
  // The demo is copied because the test overwrites one of its videos. The relative path is
  // resolved by the test process itself, which therefore has to run from the source folder.
  fs::copy("examples/demo", project, fs::copy_options::recursive);
  // An HLS playlist under a video's name, naming a video outside the project.
  const std::string outside = fs::absolute("tests/fixtures/videos/landscape_640x360.mp4").string();
  // The name still ends in .mp4, so only the content can give the playlist away. The video it
  // points to has an absolute path, which leads out of the copied project.
  WriteFile(project + "/videos/stones.mp4",
            "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:3.0,\n" + outside +
                "\n#EXT-X-ENDLIST\n");
  // Both commands are held to the same wording: check in its fault, run in its diagnostic.
  const std::string reason =
      "the file is Apple HTTP Live Streaming (hls), which is not accepted for a video";

  const auto check = RunArviewer({"check", project});
  EXPECT_EQ(check.status, 2) << check.out;
  EXPECT_TRUE(Has(check.err, project + "/scenes/video.json: at ")) << check.err;
  EXPECT_TRUE(Has(check.err, "the video file \"videos/stones.mp4\" cannot be played: " + reason))
      << check.err;
  EXPECT_TRUE(Has(check.err, project + ": 1 fault")) << check.err;

  const std::string trace = dir + "/t.jsonl";
  const auto run = RunArviewer({"run", project, "--seconds", "1", "--trace", trace});
  // What check calls a fault does not stop a run: the other content still plays and the status
  // stays 0.
  EXPECT_EQ(run.status, 0) << run.err;
  const auto records = ParseTrace(ReadFile(trace));
  // Other players report in the same trace, so the records are filtered by name; their order is
  // kept, and the last one is where the player ended up.
  std::vector<int> stonesStatuses;
  for (const auto& r : OfKind(records, "video-status"))
    if (r["player"] == "stones.mp4") stonesStatuses.push_back(r["to"].get<int>());
  EXPECT_EQ(stonesStatuses.back(), 6);
  int diagnostics = 0;
  for (const auto& r : OfKind(records, "log")) {
    const std::string text = r["text"].get<std::string>();
    if (Has(text, "VideoPlayerHelper") && Has(text, "stones.mp4")) {
      ++diagnostics;
      EXPECT_TRUE(Has(text, reason)) << text;
    }
  }
  // One message for the failed load, not one for each of the 60 frames.
  EXPECT_EQ(diagnostics, 1);
}
