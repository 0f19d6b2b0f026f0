#pragma once
// VideoPlayerHelper: the video plug-in's player object, one per video. It is
// created without a native player and given its file name; Init creates the
// native player and every further operation goes to it through the native
// entry points (native_video_player.h). Without a native player the queries
// answer status 5, sizes and position -1, and the commands do nothing.
//
// Every command (Init, Deinit, Load, SetVideoTextureID, Play, Pause, SeekTo,
// OnPause) is traced as a "video" record with its arguments and result; the
// per-frame queries are not. Records carry the player's id, a counter per
// process, so that two players of the same file can be told apart.

#include <string>

#include "platform/videoplayer/native_video_player.h"
#include "platform/videoplayer/video_types.h"

namespace videoplayer {

class VideoPlayerHelper {
 public:
  VideoPlayerHelper();
  // Releases the native player, when there is one.
  ~VideoPlayerHelper();
  VideoPlayerHelper(const VideoPlayerHelper&) = delete;
  VideoPlayerHelper& operator=(const VideoPlayerHelper&) = delete;
  VideoPlayerHelper(VideoPlayerHelper&& other) noexcept;
  VideoPlayerHelper& operator=(VideoPlayerHelper&& other) noexcept;

  void SetFilename(std::string fileName);
  const std::string& fileName() const { return fileName_; }
  // The id in this player's trace records.
  int id() const { return id_; }
  bool hasNativePlayer() const { return native_ != nullptr; }

  // Creates the native player (status 5), replacing one made before.
  bool Init();
  // Releases the native player; Init may follow again.
  bool Deinit();
  bool Load(std::string fileName, MediaKind kind, bool playOnTextureImmediately,
            float seekPosition);
  bool IsPlayableOnTexture();
  bool IsPlayableFullscreen();
  bool SetVideoTextureID(int nativeTextureId);
  VideoStatus GetStatus();
  int GetVideoWidth();
  int GetVideoHeight();
  bool Play(bool fullScreen, float seekPosition);
  bool Pause();
  VideoStatus UpdateVideoData();
  bool SeekTo(float seconds);
  float GetCurrentPosition();
  // The application pauses: ends a full-screen playback.
  bool OnPause();

 private:
  void TraceCommand(const char* op, bool result);

  int id_ = 0;
  std::string fileName_;
  NativeVideoPlayer* native_ = nullptr;
};

}  // namespace videoplayer
