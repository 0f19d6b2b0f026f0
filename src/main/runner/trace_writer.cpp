/*
 * Turns trace records into JSON lines and sends them to standard output, or to a temporary file
 * that a rename puts in place of the destination. A line is held in memory until Begin, goes
 * straight to the stream after it, and is ignored once Commit or Abandon has set done_. A failed
 * write is only remembered in failed_; Commit turns it into an exception.
 */
#include "main/runner/trace_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace runner {

namespace fs = std::filesystem;

namespace {

std::string Dump(const nlohmann::json& j) {
  // Invalid UTF-8 is replaced rather than thrown on, so one bad string cannot end the trace. The
  // indent of -1 keeps the value on one line.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string FormatTraceLine(const engine::TraceRecord& record) {
  std::string line = "{\"frame\":" + std::to_string(record.frame) + ",\"t\":" + Dump(record.time) +
                     ",\"kind\":" + Dump(record.kind);
  if (record.fields.is_object()) {
    for (auto it = record.fields.begin(); it != record.fields.end(); ++it) {
      const std::string& key = it.key();
      const bool reserved = key == "frame" || key == "t" || key == "kind";
      line += ',';
      // A field "t" becomes "_t"; otherwise the object would hold the key twice.
      line += Dump(reserved ? "_" + key : key);
      line += ':';
      line += Dump(it.value());
    }
  } else if (!record.fields.is_null()) {
    line += ",\"value\":" + Dump(record.fields);
  }
  line += "}";
  return line;
}

TraceWriter::TraceWriter(std::string path) : path_(std::move(path)) {
  if (toStdout()) return;
  if (path_.empty()) throw TraceFileError("the trace needs a file name (or - for standard output)");
  std::error_code ec;
  if (fs::is_directory(path_, ec))
    throw TraceFileError(path_ + ": cannot write the trace: it is a folder");
  // Beside the trace, so that the rename stays within one file system.
  std::vector<char> name(path_.begin(), path_.end());
  const char suffix[] = ".partial-XXXXXX";
  name.insert(name.end(), suffix, suffix + sizeof suffix);  // with the terminating NUL
  // mkstemp fills in the X's inside the buffer, so afterwards name holds the path of the file it
  // created.
  const int fd = mkstemp(name.data());
  if (fd < 0) throw TraceFileError(path_ + ": cannot write the trace: " + std::strerror(errno));
  // mkstemp makes the file private to its owner, and the rename would carry that mode over to the
  // trace.
  fchmod(fd, 0644);
  temporary_ = name.data();
  file_ = fdopen(fd, "w");
  // The destructor does not run when a constructor throws, so the descriptor and the file are
  // cleaned up here. errno is saved first because those calls may change it.
  if (!file_) {
    const int err = errno;
    close(fd);
    std::remove(temporary_.c_str());
    throw TraceFileError(path_ + ": cannot write the trace: " + std::strerror(err));
  }
}

TraceWriter::~TraceWriter() {
  Abandon();
}

void TraceWriter::Begin() {
  if (begun_ || done_) return;
  begun_ = true;
  if (!held_.empty()) {
    std::string held = std::move(held_);
    held_.clear();
    std::FILE* out = toStdout() ? stdout : file_;
    if (std::fwrite(held.data(), 1, held.size(), out) != held.size()) failed_ = true;
  }
}

void TraceWriter::WriteLine(const std::string& line) {
  if (done_) return;
  if (!begun_) {
    held_ += line;
    held_ += '\n';
    return;
  }
  std::FILE* out = toStdout() ? stdout : file_;
  if (std::fwrite(line.data(), 1, line.size(), out) != line.size() ||
      std::fputc('\n', out) == EOF) {
    failed_ = true;
  }
}

void TraceWriter::Write(const engine::TraceRecord& record) {
  WriteLine(FormatTraceLine(record));
}

void TraceWriter::Commit() {
  if (done_) return;
  Begin();
  // Set before anything below can throw, so the destructor's Abandon then does nothing.
  done_ = true;
  if (toStdout()) {
    if (std::fflush(stdout) != 0) failed_ = true;
    if (failed_) throw TraceFileError("-: writing the trace to standard output failed");
    return;
  }
  bool ok = !failed_;
  if (std::fflush(file_) != 0) ok = false;
  // The data is synced before the rename, so that the final name is not given to contents still on
  // their way to disk. EINVAL means the file does not support syncing and is not counted as a
  // failure.
  if (ok && fsync(fileno(file_)) != 0 && errno != EINVAL) ok = false;
  if (std::fclose(file_) != 0) ok = false;
  file_ = nullptr;
  if (!ok) {
    std::remove(temporary_.c_str());
    throw TraceFileError(path_ + ": writing the trace failed");
  }
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    const int err = errno;
    std::remove(temporary_.c_str());
    throw TraceFileError(path_ + ": cannot put the trace in place: " + std::strerror(err));
  }
}

void TraceWriter::Abandon() {
  if (done_) return;
  done_ = true;
  held_.clear();
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
    std::remove(temporary_.c_str());
  }
}

}  // namespace runner
