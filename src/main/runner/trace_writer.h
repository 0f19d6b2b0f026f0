#pragma once
// Writes a run's trace as JSON lines (format: docs/trace-format.md):
//
//   {"frame":240,"t":4.0,"kind":"view","view":"Info","value":1}
//
// Where the trace goes depends on what its path names:
//   - a regular file, or nothing yet: the trace is written to a temporary
//     file beside it and renamed into place by Commit, so that a run that
//     fails never leaves a half-written trace behind;
//   - a symbolic link: followed; its target is treated as above (replaced
//     as a whole), the link stays;
//   - a device or a FIFO (/dev/null, a pipe made with mkfifo): written to
//     directly, in order; it is never replaced;
//   - "-": standard output.
// Records that come before Begin (while the scene loads and the scenario is
// checked) are held back: a run refused before its first frame writes nothing
// at all.
//
// The first write that fails ends the trace: `failed()` turns true with the
// path and the system's reason in `error()`, the temporary file is removed at
// once, and later writes do nothing.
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
  // "-" writes to standard output. Otherwise opens the destination at once
  // (the temporary file, or the device or FIFO); throws TraceFileError when
  // the path is empty, names a folder, or cannot be written.
  explicit TraceWriter(std::string path);
  ~TraceWriter();  // abandons an uncommitted trace
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // From now on records are written as they come (those held back first).
  void Begin();
  bool begun() const { return begun_; }
  void Write(const engine::TraceRecord& record);
  // Hands what has been written to the system, so that a failing write is
  // seen in the frame it happens in.
  void Flush();
  // Flushes and puts the file in place; throws TraceFileError when the
  // writing failed (a full disk), after removing the temporary file.
  void Commit();
  // Drops the trace: the temporary file is removed, nothing reaches the
  // destination. Calling it after Commit changes nothing.
  void Abandon();

  bool failed() const { return failed_; }
  // "PATH: cannot write the trace: REASON" once failed.
  const std::string& error() const { return error_; }

  bool toStdout() const { return path_ == "-"; }
  // Written in place: a device or a FIFO.
  bool direct() const { return direct_; }
  const std::string& path() const { return path_; }
  // Where the trace ends up: the path with its symbolic links followed.
  const std::string& destination() const { return destination_; }
  const std::string& temporaryPath() const { return temporary_; }
  bool open() const { return !done_; }

 private:
  void WriteLine(const std::string& line);
  void Fail(int err);
  std::FILE* Out() const { return toStdout() ? stdout : file_; }

  std::string path_;
  std::string destination_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  std::string held_;
  std::string error_;
  bool direct_ = false;
  bool begun_ = false;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace runner
