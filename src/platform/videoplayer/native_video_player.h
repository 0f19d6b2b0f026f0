#pragma once
// The native side of the video plug-in: entry points over an opaque native
// player, one per initialised VideoPlayerHelper.
//
// A native player resolves a file name under the project's videos/ folder,
// decodes it with VideoDecoder and plays it by the engine clock: while it
// plays, its position is the start position plus the engine time passed since
// play, so a run gives the same positions and frames every time. Playing on
// texture, the update call draws the frame at that position, as RGB565, into
// the engine texture registered under the given native id. Full-screen
// playback draws nothing while it plays (its picture is decoded only when a
// frame's picture is asked for: FullscreenPlayback::CurrentFrame); it lasts
// until the video's end by the same clock, until FullscreenPlayback::CloseAll,
// or until the on-pause call.
//
// Every entry point accepts a null player: it then does nothing and answers
// as a player that is not ready would (status 5, sizes and position -1).
// Each status change is traced as a "video-status" record.

#include <string>

#include "platform/videoplayer/video_types.h"

namespace engine {
class Texture2D;
}

namespace videoplayer {

struct NativeVideoPlayer;

// Creates a native player in status 5 (not ready). `playerId` and `fileName`
// name it in trace records. Returns null on failure.
NativeVideoPlayer* videoPlayerInitIOS(int playerId, const std::string& fileName);
// Releases the player (its status becomes 5 for the trace); false for null.
bool videoPlayerDeinitIOS(NativeVideoPlayer* player);
// Loads a video; refused (false, nothing changes) unless the status is 5 or 6.
// Success gives 4, or 3 at once when `playOnTextureImmediately` and the video
// plays on texture; failure gives 6 with one warning line naming the file and
// the reason. `seekPosition` (seconds) is where playback will start.
// A URL ("scheme://...") loads without being opened: never playable on
// texture, of unknown length and size.
bool videoPlayerLoadIOS(NativeVideoPlayer* player, const std::string& fileName, MediaKind kind,
                        bool playOnTextureImmediately, float seekPosition);
// A loaded local file of media kind 0 or 2.
bool videoPlayerIsPlayableOnTextureIOS(NativeVideoPlayer* player);
// A loaded video of media kind 1 or 2.
bool videoPlayerIsPlayableFullscreenIOS(NativeVideoPlayer* player);
// The engine texture (engine::NativeTextures) that playback on texture fills;
// true when a texture has that id now.
bool videoPlayerSetVideoTextureIDIOS(NativeVideoPlayer* player, int nativeTextureId);
VideoStatus videoPlayerGetStatusIOS(NativeVideoPlayer* player);
// Pixels of the loaded local video; -1 when not available.
int videoPlayerGetVideoWidthIOS(NativeVideoPlayer* player);
int videoPlayerGetVideoHeightIOS(NativeVideoPlayer* player);
// Plays from `seekPosition` seconds (a negative value: from the current
// position), on texture (3) or full screen (7). Refused in 5, 6 and 7, and for
// a video that cannot play in the asked way.
bool videoPlayerPlayIOS(NativeVideoPlayer* player, bool fullScreen, float seekPosition);
// Turns 3 into 1 and keeps the position; false (nothing changes) in any other status.
bool videoPlayerPauseIOS(NativeVideoPlayer* player);
// The status; while playing on texture it first draws the frame at the
// current position into the texture (resized to the video when needed), and
// at the end of the video it draws the last frame and gives 0.
VideoStatus videoPlayerUpdateVideoDataIOS(NativeVideoPlayer* player);
// Moves the position (clamped to the video); playback goes on from there.
// Refused in 5 and 6.
bool videoPlayerSeekToIOS(NativeVideoPlayer* player, float seconds);
// Seconds; negative when nothing is loaded.
float videoPlayerGetCurrentPositionIOS(NativeVideoPlayer* player);
// The application pauses: ends a full-screen playback (7 gives 4, the position
// stays where it was); other statuses are left alone.
bool videoPlayerOnPauseIOS(NativeVideoPlayer* player);

// The full-screen player as the user sees it.
struct FullscreenPlayback {
  // The user closes the full-screen player: every live native player playing
  // full screen goes to 4, in creation order, each traced. Returns how many.
  static int CloseAll();
  // How many native players are playing full screen now.
  static int ActiveCount();
  // The picture the full-screen player shows now: the frame of the first
  // player playing full screen at its current position, decoded on this call
  // into a texture of the run (RGB565, the video's size). Null when none plays
  // full screen or its frame cannot be had. For frames whose picture is asked
  // for only, so that full-screen playback decodes nothing otherwise.
  static engine::Texture2D* CurrentFrame();
};

}  // namespace videoplayer
