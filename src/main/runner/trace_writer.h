#pragma once
// Writes a run's trace as JSON lines (format: docs/trace-format.md):
//
//   {"frame":240,"t":4.0,"kind":"view","view":"Info","value":1}
//
// A trace file is written to a temporary file beside it and renamed into
// place by Commit, so that a run that fails never leaves a half-written trace
// behind. Records that come before Begin (while the scene loads and the
// scenario is checked) are held back: a run refused before its first frame
// writes nothing at all, to a file or to standard output.
//
// Not thread-safe: the run's output serialises its callers.

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/engine/core/trace.h"

namespace runner {

// A trace destination that cannot be written: the message names the file and the reason.
class TraceFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One record as a JSON object on one line (no newline): "frame", "t" and
// "kind" first, then the record's fields. A field named like one of those
// three is written with a leading underscore; fields that are not an object
// are written as "value".
std::string FormatTraceLine(const engine::TraceRecord& record);

class TraceWriter {
 public:
  // "-" writes to standard output. Otherwise creates the temporary file at
  // once; throws TraceFileError when the folder is missing or not writable.
  explicit TraceWriter(std::string path);
  ~TraceWriter();  // abandons an uncommitted trace
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // From now on records are written as they come (those held back first).
  void Begin();
  bool begun() const { return begun_; }
  void Write(const engine::TraceRecord& record);
  // Flushes and puts the file in place; throws TraceFileError when the
  // writing failed (a full disk), after removing the temporary file.
  void Commit();
  // Drops the trace: the temporary file is removed, nothing reaches the
  // destination. Calling it after Commit changes nothing.
  void Abandon();

  bool toStdout() const { return path_ == "-"; }
  const std::string& path() const { return path_; }
  const std::string& temporaryPath() const { return temporary_; }
  bool open() const { return !done_; }

 private:
  void WriteLine(const std::string& line);

  std::string path_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  std::string held_;
  bool begun_ = false;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace runner
