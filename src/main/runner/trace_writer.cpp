/*
 * Turns trace records into JSON lines and carries them to their destination. Lines gather in held_
 * until Begin, then go to the stream that Out picks. Fail keeps the first error and closes the
 * file, after which writes return early and Commit throws the stored message. Commit and Abandon
 * both set done_, so whichever comes first settles the outcome.
 */
#include "main/runner/trace_writer.h"

#include <fcntl.h>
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

// Invalid UTF-8 is replaced, not thrown on, so a stray byte in a name cannot stop the run. Line
// breaks inside strings are escaped, which keeps a record on one line.
std::string Dump(const nlohmann::json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string FormatTraceLine(const engine::TraceRecord& record) {
  // Joined by hand because nlohmann::json sorts its keys, which would mix the three leading ones
  // with the record's fields.
  std::string line = "{\"frame\":" + std::to_string(record.frame) + ",\"t\":" + Dump(record.time) +
                     ",\"kind\":" + Dump(record.kind);
  if (record.fields.is_object()) {
    for (auto it = record.fields.begin(); it != record.fields.end(); ++it) {
      const std::string& key = it.key();
      const bool reserved = key == "frame" || key == "t" || key == "kind";
      line += ',';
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

namespace {

// The path with its symbolic links followed, one after the other (a link's
// relative target counts from the link's folder). Empty with `err` set when a
// link cannot be read or the links go round.
std::string FollowLinks(const std::string& path, int& err) {
  std::string current = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    // A path that does not exist is returned as it is, so a link to a missing file leads to that
    // file's future place.
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::error_code ec;
    fs::path target = fs::read_symlink(current, ec);
    if (ec) {
      err = ec.value();
      return "";
    }
    // A link /a/link to ../b/t becomes /a/../b/t.
    if (target.is_relative()) target = fs::path(current).parent_path() / target;
    current = target.string();
  }
  err = ELOOP;
  return "";
}

}  // namespace

TraceWriter::TraceWriter(std::string path) : path_(std::move(path)) {
  if (toStdout()) return;
  if (path_.empty()) throw TraceFileError("the trace needs a file name (or - for standard output)");
  auto refuse = [this](const std::string& reason) {
    throw TraceFileError(path_ + ": cannot write the trace: " + reason);
  };
  int err = 0;
  destination_ = FollowLinks(path_, err);
  if (destination_.empty()) refuse(std::strerror(err));

  struct stat st {};
  if (lstat(destination_.c_str(), &st) != 0) {
    // Nothing there yet is fine: Commit's rename creates the name.
    if (errno != ENOENT) refuse(std::strerror(errno));
  } else if (S_ISDIR(st.st_mode)) {
    refuse("it is a folder");
  } else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode)) {
    direct_ = true;
  } else if (!S_ISREG(st.st_mode)) {
    refuse("it is not a file, a device or a FIFO");
  }

  if (direct_) {
    // Written in place, in order: a device or a FIFO is never replaced.
    const int fd = ::open(destination_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) refuse(std::strerror(errno));
    file_ = fdopen(fd, "w");
    if (!file_) {
      const int e = errno;
      close(fd);
      refuse(std::strerror(e));
    }
    return;
  }

  // Beside the destination, so that the rename stays within one file system.
  std::vector<char> name(destination_.begin(), destination_.end());
  const char suffix[] = ".partial-XXXXXX";
  name.insert(name.end(), suffix, suffix + sizeof suffix);  // with the terminating NUL
  const int fd = mkstemp(name.data());
  if (fd < 0) refuse(std::strerror(errno));
  // mkstemp creates the file readable by its owner alone, and the rename would carry that mode to
  // the destination.
  fchmod(fd, 0644);
  temporary_ = name.data();
  file_ = fdopen(fd, "w");
  if (!file_) {
    const int e = errno;
    close(fd);
    // The destructor does not run when the constructor throws, so the temporary file is removed
    // here.
    std::remove(temporary_.c_str());
    refuse(std::strerror(e));
  }
}

TraceWriter::~TraceWriter() {
  Abandon();
}

void TraceWriter::Fail(int err) {
  if (failed_) return;
  failed_ = true;
  error_ = (toStdout() ? std::string("-") : path_) +
           ": cannot write the trace: " + (err != 0 ? std::strerror(err) : "the write failed");
  // The partial file goes at once; nothing more is written.
  if (file_) {
    // For standard output file_ is null, so stdout is not closed.
    std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
  }
}

void TraceWriter::Begin() {
  if (begun_ || done_) return;
  begun_ = true;
  if (!held_.empty()) {
    std::string held = std::move(held_);
    held_.clear();
    if (failed_) return;
    // Cleared first, so that Fail does not report a stale errno from an earlier call.
    errno = 0;
    if (std::fwrite(held.data(), 1, held.size(), Out()) != held.size()) Fail(errno);
  }
}

void TraceWriter::WriteLine(const std::string& line) {
  if (done_ || failed_) return;
  if (!begun_) {
    held_ += line;
    held_ += '\n';
    return;
  }
  std::FILE* out = Out();
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), out) != line.size() ||
      std::fputc('\n', out) == EOF) {
    Fail(errno);
  }
}

void TraceWriter::Write(const engine::TraceRecord& record) {
  WriteLine(FormatTraceLine(record));
}

void TraceWriter::Flush() {
  if (done_ || failed_ || !begun_) return;
  errno = 0;
  if (std::fflush(Out()) != 0) Fail(errno);
}

void TraceWriter::Commit() {
  if (done_) return;
  // Writes out held lines even if the run never called Begin.
  Begin();
  Flush();
  // Set only now, because Begin and Flush return early once it is set, and before the throws
  // below, so that a later Abandon does nothing.
  done_ = true;
  if (!failed_ && toStdout()) return;
  if (!failed_) {
    int err = 0;
    // The data reaches the disk before the rename gives it the final name. EINVAL means that the
    // descriptor does not support syncing.
    if (!direct_ && fsync(fileno(file_)) != 0 && errno != EINVAL) err = errno;
    if (std::fclose(file_) != 0 && err == 0) err = errno != 0 ? errno : EIO;
    // Cleared before Fail, which would otherwise close the stream twice.
    file_ = nullptr;
    if (err != 0) Fail(err);
  }
  if (failed_) {
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    throw TraceFileError(error_);
  }
  if (direct_) return;
  if (std::rename(temporary_.c_str(), destination_.c_str()) != 0) {
    const int err = errno;
    std::remove(temporary_.c_str());
    throw TraceFileError(path_ + ": cannot put the trace in place: " + std::strerror(err));
  }
}

// On a device or FIFO, what was already written stays.
void TraceWriter::Abandon() {
  if (done_) return;
  done_ = true;
  held_.clear();
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
  }
}

}  // namespace runner
