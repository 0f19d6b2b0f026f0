/*
 * Sends a run's records to the readable log and the trace, and shares the terminal with a progress
 * line, all behind one timed mutex. The public methods take the lock and then call Line,
 * ClearProgress, CheckLog and FinishLocked, which expect it to be held already. Finishing or
 * abandoning sets closed_, after which nothing more is written. A failed log write is kept in
 * logError_ until EndFrame hands it to the caller.
 */
#include "main/runner/run_output.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "main/runner/run_log.h"

namespace runner {

RunOutput::RunOutput(std::FILE* log, std::unique_ptr<TraceWriter> trace)
    : log_(log), trace_(std::move(trace)) {}

// Runs before any log text is written, or that text would land at the end of a progress line still
// showing.
void RunOutput::ClearProgress() {
  if (!progress_) return;
  std::fputs("\r\033[K", progress_);  // back to the line's start, erase to its end
  std::fflush(progress_);
  progress_ = nullptr;
}

void RunOutput::Progress(std::FILE* stream, const std::string& text) {
  std::lock_guard<std::timed_mutex> lock(mutex_);
  if (closed_ || !stream) return;
  // Both streams may show on one terminal but have separate buffers, so pending log lines go out
  // before the progress text.
  std::fflush(log_);
  std::fputs("\r", stream);
  std::fputs(text.c_str(), stream);
  std::fputs("\033[K", stream);
  std::fflush(stream);
  progress_ = stream;
}

void RunOutput::Line(const std::string& text) {
  ClearProgress();
  if (!logError_.empty()) return;
  // Cleared so that CheckLog reports a reason left by this write and not by some earlier call.
  errno = 0;
  if (std::fputs(text.c_str(), log_) == EOF || std::fputc('\n', log_) == EOF) CheckLog();
}

void RunOutput::CheckLog() {
  if (!logError_.empty()) return;
  const int err = errno;
  logError_ =
      std::string(log_ == stderr ? "standard error" : "standard output") +
      ": cannot write the readable log: " + (err != 0 ? std::strerror(err) : "the write failed");
}

void RunOutput::Record(engine::TraceRecord record) {
  std::lock_guard<std::timed_mutex> lock(mutex_);
  if (closed_) return;
  // Comes before both outputs, so the log line and the trace line carry the same added fields.
  if (decorate_) decorate_(record);
  Line(StampLine(record.time, DescribeRecord(record)));
  if (trace_) trace_->Write(record);
}

void RunOutput::Note(double engineTime, const std::string& text) {
  std::lock_guard<std::timed_mutex> lock(mutex_);
  if (closed_) return;
  Line(StampLine(engineTime, text));
}

void RunOutput::Begin() {
  std::lock_guard<std::timed_mutex> lock(mutex_);
  if (closed_ || begun_) return;
  begun_ = true;
  if (trace_) trace_->Begin();
}

bool RunOutput::begun() const {
  std::lock_guard<std::timed_mutex> lock(mutex_);
  return begun_;
}

bool RunOutput::EndFrame(std::string* error) {
  std::lock_guard<std::timed_mutex> lock(mutex_);
  if (closed_) return true;
  if (logError_.empty()) {
    errno = 0;
    if (std::fflush(log_) != 0) CheckLog();
  }
  if (trace_) trace_->Flush();
  // When both outputs have failed, the trace's reason is the one returned.
  if (trace_ && trace_->failed()) {
    if (error) *error = trace_->error();
    return false;
  }
  if (!logError_.empty()) {
    if (error) *error = logError_;
    return false;
  }
  return true;
}

bool RunOutput::FinishLocked(const engine::TraceRecord& end, const std::string& summary,
                             std::string* error) {
  if (closed_) return true;
  // Set before the writes, so a failure below is reported once and a later call does not write a
  // second end.
  closed_ = true;
  Line(StampLine(end.time, summary));
  std::fflush(log_);
  if (!trace_) return true;
  try {
    trace_->Write(end);
    trace_->Commit();
  } catch (const TraceFileError& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
}

bool RunOutput::Finish(const engine::TraceRecord& end, const std::string& summary,
                       std::string* error) {
  std::lock_guard<std::timed_mutex> lock(mutex_);
  return FinishLocked(end, summary, error);
}

bool RunOutput::FinishFromWatchdog(const engine::TraceRecord& end, const std::string& summary,
                                   std::string* error, double waitSeconds) {
  std::unique_lock<std::timed_mutex> lock(mutex_, std::defer_lock);
  // The wait is bounded because a hung run may be holding the mutex; a plain lock could then block
  // the watchdog forever.
  if (!lock.try_lock_for(std::chrono::duration<double>(waitSeconds))) {
    if (error) *error = "the run's output stayed busy; the trace was not written";
    // The path is fixed when the writer is made, so reading it needs no lock.
    if (trace_ && !trace_->temporaryPath().empty()) std::remove(trace_->temporaryPath().c_str());
    return false;
  }
  return FinishLocked(end, summary, error);
}

void RunOutput::Abandon() {
  std::lock_guard<std::timed_mutex> lock(mutex_);
  if (closed_) return;
  closed_ = true;
  ClearProgress();
  std::fflush(log_);
  if (trace_) trace_->Abandon();
}

}  // namespace runner
