#pragma once
// The values that pass between the video plug-in and its callers.

namespace videoplayer {

// A player's status, as the callers read it every frame.
enum class VideoStatus : int {
  ReachedEnd = 0,
  Paused = 1,
  Stopped = 2,
  Playing = 3,  // on the texture
  Ready = 4,
  NotReady = 5,
  Error = 6,
  PlayingFullscreen = 7,
};

// Where a loaded video may play.
enum class MediaKind : int { OnTexture = 0, Fullscreen = 1, Both = 2 };

// "OnTexture", "Fullscreen", "Both"; "Unknown" for any other value. For diagnostic lines.
const char* MediaKindName(MediaKind kind);
// "ReachedEnd", "Paused", "Stopped", "Playing", "Ready", "NotReady", "Error",
// "PlayingFullscreen"; "Unknown" for any other value. For the trace.
const char* VideoStatusName(VideoStatus status);

}  // namespace videoplayer
