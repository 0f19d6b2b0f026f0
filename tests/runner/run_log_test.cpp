// The readable log's lines.

#include "main/runner/run_log.h"

#include <gtest/gtest.h>

using runner::DescribeRecord;

// The time has three decimals and is padded to seven characters, so 4.0 gains two spaces. A longer
// time widens the stamp instead of being cut.
TEST(RunLog, StampsLinesWithEngineTime) {
  EXPECT_EQ(runner::StampLine(4.0, "view Info"), "[  4.000] view Info");
  EXPECT_EQ(runner::StampLine(1234.5678, "x"), "[1234.568] x");
}

TEST(RunLog, DescribesRecordsByKind) {
  struct Case {
    const char* kind;
    nlohmann::json fields;
    const char* text;
  };
  const Case cases[] = {
      {"log", {{"level", "info"}, {"text", "ticker: Awake"}}, "ticker: Awake"},
      {"log", {{"level", "warning"}, {"text", "no video"}}, "warning: no video"},
      {"log", {{"level", "error"}, {"text", "broken"}}, "error: broken"},
      {"view", {{"view", "Info"}, {"value", 1}}, "view Info"},
      {"video", {{"id", 1}, {"op", "Play"}, {"result", true}}, "video id=1 op=Play result=true"},
      {"scenario", {{"line", 4}, {"event", "tap 1 2"}}, "> tap 1 2 (line 4)"},
      {"quit", nlohmann::json::object(), "quit"},
      {"gui", {{"commands", nlohmann::json::array()}}, "gui 0 commands"},
      {"gui",
       {{"commands", nlohmann::json::parse(R"([{"kind": "box", "rect": [0, 0, 9, 9]}])")}},
       "gui 1 command: box"},
      {"gui",
       {{"commands", nlohmann::json::parse(R"([
          {"kind": "label", "text": "Point the camera at a\ntarget, then tap"},
          {"kind": "toggle", "text": "Flash", "on": true},
          {"kind": "button", "text": "OK", "pressed": true}])")}},
       "gui 3 commands: label \"Point the camera at a ta...\", toggle \"Flash\" on, button "
       "\"OK\" pressed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescribeRecord(engine::TraceRecord{0, 0.0, c.kind, c.fields}), c.text) << c.kind;
  }
}

// The speed is engine time over wall time, 10 / 0.05 = 200. With zero wall time there is no ratio,
// so that part is left out.
TEST(RunLog, SummarisesTheRun) {
  EXPECT_EQ(
      runner::SummaryLine("reached-end", 600, 10.0, 0.05),
      "end reached-end: 600 frames, 10.000 s engine time, 0.050 s wall time, 200.0x real time");
  EXPECT_EQ(runner::SummaryLine("quit", 0, 0.0, 0.0),
            "end quit: 0 frames, 0.000 s engine time, 0.000 s wall time");
}
