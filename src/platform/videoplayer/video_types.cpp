/*
 * Turns the status and media kind values into fixed names by switch; the strings are literals, so
 * callers need not free them.
 */
#include "platform/videoplayer/video_types.h"

namespace videoplayer {

const char* MediaKindName(MediaKind kind) {
  switch (kind) {
    case MediaKind::OnTexture:
      return "OnTexture";
    case MediaKind::Fullscreen:
      return "Fullscreen";
    case MediaKind::Both:
      return "Both";
  }
  // Reached when an int without an enumerator, such as 3, was cast to MediaKind. Leaving out a
  // default label lets compilers warn about an unnamed enumerator.
  return "Unknown";
}

const char* VideoStatusName(VideoStatus status) {
  switch (status) {
    case VideoStatus::ReachedEnd:
      return "ReachedEnd";
    case VideoStatus::Paused:
      return "Paused";
    case VideoStatus::Stopped:
      return "Stopped";
    case VideoStatus::Playing:
      return "Playing";
    case VideoStatus::Ready:
      return "Ready";
    case VideoStatus::NotReady:
      return "NotReady";
    case VideoStatus::Error:
      return "Error";
    case VideoStatus::PlayingFullscreen:
      return "PlayingFullscreen";
  }
  return "Unknown";
}

}  // namespace videoplayer
