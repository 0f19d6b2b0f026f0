#pragma once
// The readable log of a run: one line per debug-log line and per notable
// event, each stamped with engine time:
//
//   [  0.000] ticker: Awake
//   [  4.000] view Info
//   [  6.500] > tap 320 568 (line 7)
//   [  9.000] video id=1 op=Play fullScreen=false seekPosition=0 result=true

#include <string>
#include <string_view>

#include "platform/engine/core/trace.h"

namespace runner {

// "[  4.000] text".
std::string StampLine(double engineTime, std::string_view text);

// The readable text of a trace record (without the stamp): a debug-log line
// as it was written (warnings and errors with their level in front), a view
// change as "view NAME", a scenario event as "> EVENT (line N)", any other
// record as its kind and its fields.
std::string DescribeRecord(const engine::TraceRecord& record);

// The end-of-run summary:
// "end reached-end: 600 frames, 10.000 s engine time, 0.045 s wall time, 222.2x real time".
std::string SummaryLine(std::string_view reason, long long frames, double engineSeconds,
                        double wallSeconds);

}  // namespace runner
