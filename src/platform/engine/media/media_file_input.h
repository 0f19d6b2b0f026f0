#pragma once
// The input of FFmpeg's demuxers for one media file of a project (a video, a
// sound). FFmpeg reads the file through an I/O context of our own on that
// file alone, and nested opens are refused, so that no demuxer can reach
// another file or a URL (an HLS playlist's segments, a concat script's files,
// a movie's external data references). The container is probed first and
// accepted only when its demuxer is on the caller's list: a playlist saved as
// "stones.mp4" is refused before any demuxer reads it.
//
//   MediaFileInput input;
//   AVFormatContext* format = input.Open(path, kVideoContainers, "a video", error);
//   ...                                  // demux from `format`
//   input.Close();                       // closes `format` too

#include <span>
#include <string>
#include <string_view>

struct AVFormatContext;
struct AVIOContext;

namespace engine {

// One accepted container: the demuxer's name as FFmpeg gives it ("matroska,webm")
// and the name that messages use ("Matroska/WebM").
struct MediaContainer {
  std::string_view demuxer;
  std::string_view shownName;
};

using MediaContainerList = std::span<const MediaContainer>;

class MediaFileInput {
 public:
  MediaFileInput() = default;
  ~MediaFileInput();
  MediaFileInput(const MediaFileInput&) = delete;
  MediaFileInput& operator=(const MediaFileInput&) = delete;

  // Opens the file and its demuxer (header read, no stream info yet). On
  // failure returns null with a short reason in `error` and holds nothing;
  // `what` names the media in it ("cannot read the file as a video (...)").
  AVFormatContext* Open(const std::string& path, MediaContainerList accepted,
                        const std::string& what, std::string& error);
  // Closes the demuxer and the file.
  void Close();
  AVFormatContext* format() const { return format_; }

 private:
  AVFormatContext* format_ = nullptr;
  AVIOContext* io_ = nullptr;
  int fd_ = -1;
};

}  // namespace engine
