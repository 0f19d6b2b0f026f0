#pragma once
// Where a run's records go: the readable log (a line per record, stamped with
// engine time) and, when asked for, the trace writer. The player's trace sink
// and the end of the run both come through here; a mutex serialises them
// with the watchdog, which may have to end a hung run from its own thread.
//
// A write that fails (a full disk, a closed pipe) is kept as the output's
// error; the frame loop asks for it after each frame and ends the run.

#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "main/runner/trace_writer.h"
#include "platform/engine/core/trace.h"

namespace runner {

class RunOutput {
 public:
  // `log` receives the readable log; `trace` may be null (no trace asked for).
  RunOutput(std::FILE* log, std::unique_ptr<TraceWriter> trace);

  // Adds fields that the runner knows better than the emitter (the scene file
  // of a scene load) before the record is written.
  void SetDecorator(std::function<void(engine::TraceRecord&)> decorate) {
    decorate_ = std::move(decorate);
  }

  // A record of the run: a readable line and a trace line. Ignored once the
  // output is closed.
  void Record(engine::TraceRecord record);
  // A readable line of the runner's own (not traced).
  void Note(double engineTime, const std::string& text);
  // The records held back until now are written; the run has started.
  void Begin();
  bool begun() const;
  // After each frame: hands the frame's lines to the system. False once a
  // write of the log or the trace has failed, with the path and the
  // system's reason in `error`.
  bool EndFrame(std::string* error);
  // Writes the `end` record and the summary line, puts the trace in place and
  // closes the output. Returns false when the trace could not be written
  // (`error` gets the reason; a failed trace is removed, not put in place).
  // Later calls do nothing and return true.
  bool Finish(const engine::TraceRecord& end, const std::string& summary, std::string* error);
  // Shows `text` as the progress line on `stream` (a terminal): one line,
  // rewritten in place, cleared before any other line is written.
  void Progress(std::FILE* stream, const std::string& text);
  // Drops the trace (the run was refused before its first frame) and closes.
  void Abandon();
  // The same as Finish for the watchdog thread: gives up (false) when the
  // output stays busy for `waitSeconds`.
  bool FinishFromWatchdog(const engine::TraceRecord& end, const std::string& summary,
                          std::string* error, double waitSeconds);

 private:
  bool FinishLocked(const engine::TraceRecord& end, const std::string& summary, std::string* error);
  void Line(const std::string& text);
  void ClearProgress();
  void CheckLog();

  std::FILE* log_;
  std::string logError_;  // the first failed write of the readable log
  std::unique_ptr<TraceWriter> trace_;
  std::function<void(engine::TraceRecord&)> decorate_;
  mutable std::timed_mutex mutex_;
  std::FILE* progress_ = nullptr;  // where a progress line shows, while it does
  bool begun_ = false;
  bool closed_ = false;
};

}  // namespace runner
