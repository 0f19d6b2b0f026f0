/*
 * Gives FFmpeg's demuxers one local file through read and seek callbacks on a descriptor held
 * here. Open acquires the descriptor, the I/O context and the format context in that order, and a
 * failure at any step goes through Close, which releases whatever exists so far. The callbacks
 * receive the address of fd_, so the object must outlive all demuxing from the returned context.
 */
#include "platform/engine/media/media_file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include "platform/engine/media/ffmpeg_support.h"

namespace engine {

namespace {

constexpr int kBufferSize = 64 * 1024;

int ReadFile(void* opaque, uint8_t* buffer, int size) {
  const int fd = *static_cast<int*>(opaque);
  while (true) {
    const ssize_t n = ::read(fd, buffer, static_cast<size_t>(size));
    if (n > 0) return static_cast<int>(n);
    // FFmpeg expects this code at the end of the file, not a count of 0.
    if (n == 0) return AVERROR_EOF;
    // A read interrupted by a signal before any data arrived is simply tried again.
    if (errno != EINTR) return AVERROR(errno);
  }
}

int64_t SeekFile(void* opaque, int64_t offset, int whence) {
  const int fd = *static_cast<int*>(opaque);
  // A request for the file's size, which must leave the read position alone.
  if (whence & AVSEEK_SIZE) {
    struct stat st {};
    return fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : AVERROR(errno);
  }
  // lseek does not know this FFmpeg flag, so only the plain SEEK_ value may reach it.
  whence &= ~AVSEEK_FORCE;
  const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence);
  return at < 0 ? AVERROR(errno) : static_cast<int64_t>(at);
}

// A demuxer that asks for another file or a URL gets none.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

std::string AcceptedNames(MediaContainerList accepted) {
  std::string names;
  for (const MediaContainer& c : accepted) {
    if (!names.empty()) names += ", ";
    names += c.shownName;
  }
  return names;
}

}  // namespace

MediaFileInput::~MediaFileInput() {
  Close();
}

void MediaFileInput::Close() {
  // The demuxer goes first, since it may still use the I/O context while closing. It leaves a
  // caller's own context alone, so that is freed below.
  if (format_ != nullptr) avformat_close_input(&format_);
  format_ = nullptr;
  if (io_ != nullptr) {
    // Freed through the context because FFmpeg may have replaced the buffer allocated in Open;
    // avio_context_free does not free it.
    av_freep(&io_->buffer);
    avio_context_free(&io_);
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

AVFormatContext* MediaFileInput::Open(const std::string& path, MediaContainerList accepted,
                                      const std::string& what, std::string& error) {
  Close();
  auto fail = [&](std::string reason) -> AVFormatContext* {
    // The reason was built before Close runs, so cleanup cannot alter the error it reports.
    error = std::move(reason);
    Close();
    return nullptr;
  };
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const std::string cannotRead = "cannot read the file as " + what + " (";
  if (fd_ < 0) return fail(cannotRead + std::strerror(errno) + ")");
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
  if (buffer == nullptr) return fail("out of memory");
  // The 0 and the null callback make the context read-only.
  io_ = avio_alloc_context(buffer, kBufferSize, 0, &fd_, ReadFile, nullptr, SeekFile);
  if (io_ == nullptr) {
    // No context took the buffer over, so Close could not find it.
    av_free(buffer);
    return fail("out of memory");
  }

  // The container, from the file's first bytes (and its name's extension).
  const AVInputFormat* container = nullptr;
  int r = av_probe_input_buffer2(io_, &container, path.c_str(), nullptr, 0, 0);
  if (r < 0 || container == nullptr) {
    return fail(cannotRead + (r < 0 ? FfmpegErrorText(r) : "unknown format") + ")");
  }
  bool known = false;
  // The whole name must match: "matroska,webm" is one entry, not two alternatives.
  for (const MediaContainer& c : accepted) known = known || container->name == c.demuxer;
  if (!known) {
    const std::string kind =
        container->long_name != nullptr ? container->long_name : container->name;
    return fail("the file is " + kind + " (" + container->name + "), which is not accepted for " +
                what + " (accepted: " + AcceptedNames(accepted) + ")");
  }

  format_ = avformat_alloc_context();
  if (format_ == nullptr) return fail("out of memory");
  // The I/O context and the open hook must be in place before avformat_open_input, which already
  // reads the header through them.
  format_->pb = io_;
  format_->flags |= AVFMT_FLAG_CUSTOM_IO;
  format_->io_open = RefuseNestedOpen;
  // Passing the probed container keeps FFmpeg from choosing a demuxer again, so the one checked
  // against the list is the one that runs.
  r = avformat_open_input(&format_, path.c_str(), container, nullptr);
  if (r < 0) {
    format_ = nullptr;  // freed by avformat_open_input
    return fail(cannotRead + container->name + ": " + FfmpegErrorText(r) + ")");
  }
  return format_;
}

}  // namespace engine
