/*
 * Wraps one native player handle: operations pass it to the native functions and hand back their
 * result unchanged. Init fills the handle, Deinit and the destructor release it, and moves
 * transfer it, so that one object at a time answers for it. Commands trace after the native call,
 * since the record carries its result. A null handle is passed on too, so the answers for that
 * state come from the native functions and not from checks here.
 */
#include "platform/videoplayer/video_player_helper.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/core/trace.h"

namespace videoplayer {

namespace {

int NextPlayerId() {
  static int next = 0;
  return ++next;
}

void Trace(int id, const std::string& fileName, const char* op, bool result,
           nlohmann::json args = nlohmann::json::object()) {
  nlohmann::json fields = {{"id", id}, {"player", fileName}, {"op", op}};
  // Arguments are laid over the common fields, so one named id, player or op would replace them;
  // result is written last and wins over an argument of that name.
  for (auto& [key, value] : args.items()) fields[key] = value;
  fields["result"] = result;
  engine::Trace::Emit("video", std::move(fields));
}

}  // namespace

VideoPlayerHelper::VideoPlayerHelper() : id_(NextPlayerId()) {}

VideoPlayerHelper::~VideoPlayerHelper() {
  if (native_ != nullptr) videoPlayerDeinitIOS(native_);
}

VideoPlayerHelper::VideoPlayerHelper(VideoPlayerHelper&& other) noexcept
    : id_(other.id_), fileName_(std::move(other.fileName_)), native_(other.native_) {
  // The source must let go of the handle, or its destructor would release the player this object
  // now holds.
  other.native_ = nullptr;
}

VideoPlayerHelper& VideoPlayerHelper::operator=(VideoPlayerHelper&& other) noexcept {
  // Without this test, assigning an object to itself would release its player and lose the handle.
  if (this != &other) {
    if (native_ != nullptr) videoPlayerDeinitIOS(native_);
    id_ = other.id_;
    fileName_ = std::move(other.fileName_);
    native_ = other.native_;
    other.native_ = nullptr;
  }
  return *this;
}

void VideoPlayerHelper::SetFilename(std::string fileName) {
  fileName_ = std::move(fileName);
}

void VideoPlayerHelper::TraceCommand(const char* op, bool result) {
  Trace(id_, fileName_, op, result);
}

bool VideoPlayerHelper::Init() {
  // The old player is released before the new one is made, without a Deinit record. The file name
  // must be set by now, as the next line passes it on.
  if (native_ != nullptr) videoPlayerDeinitIOS(native_);
  native_ = videoPlayerInitIOS(id_, fileName_);
  const bool ok = native_ != nullptr;
  TraceCommand("Init", ok);
  return ok;
}

bool VideoPlayerHelper::Deinit() {
  const bool ok = videoPlayerDeinitIOS(native_);
  // Cleared whatever the result, so that neither the destructor nor a later Init releases the same
  // handle again.
  native_ = nullptr;
  TraceCommand("Deinit", ok);
  return ok;
}

bool VideoPlayerHelper::Load(std::string fileName, MediaKind kind, bool playOnTextureImmediately,
                             float seekPosition) {
  const bool ok =
      videoPlayerLoadIOS(native_, fileName, kind, playOnTextureImmediately, seekPosition);
  // The record holds two names: "player" is the one from SetFilename, which Load leaves unchanged,
  // and "fileName" is the one asked for here.
  Trace(id_, fileName_, "Load", ok,
        {{"fileName", fileName},
         {"kind", MediaKindName(kind)},
         {"playOnTextureImmediately", playOnTextureImmediately},
         {"seekPosition", seekPosition}});
  return ok;
}

bool VideoPlayerHelper::IsPlayableOnTexture() {
  return videoPlayerIsPlayableOnTextureIOS(native_);
}

bool VideoPlayerHelper::IsPlayableFullscreen() {
  return videoPlayerIsPlayableFullscreenIOS(native_);
}

bool VideoPlayerHelper::SetVideoTextureID(int nativeTextureId) {
  const bool ok = videoPlayerSetVideoTextureIDIOS(native_, nativeTextureId);
  Trace(id_, fileName_, "SetVideoTextureID", ok, {{"textureId", nativeTextureId}});
  return ok;
}

VideoStatus VideoPlayerHelper::GetStatus() {
  return videoPlayerGetStatusIOS(native_);
}

int VideoPlayerHelper::GetVideoWidth() {
  return videoPlayerGetVideoWidthIOS(native_);
}

int VideoPlayerHelper::GetVideoHeight() {
  return videoPlayerGetVideoHeightIOS(native_);
}

bool VideoPlayerHelper::Play(bool fullScreen, float seekPosition) {
  const bool ok = videoPlayerPlayIOS(native_, fullScreen, seekPosition);
  Trace(id_, fileName_, "Play", ok, {{"fullScreen", fullScreen}, {"seekPosition", seekPosition}});
  return ok;
}

bool VideoPlayerHelper::Pause() {
  const bool ok = videoPlayerPauseIOS(native_);
  TraceCommand("Pause", ok);
  return ok;
}

VideoStatus VideoPlayerHelper::UpdateVideoData() {
  return videoPlayerUpdateVideoDataIOS(native_);
}

bool VideoPlayerHelper::SeekTo(float seconds) {
  const bool ok = videoPlayerSeekToIOS(native_, seconds);
  Trace(id_, fileName_, "SeekTo", ok, {{"seconds", seconds}});
  return ok;
}

float VideoPlayerHelper::GetCurrentPosition() {
  return videoPlayerGetCurrentPositionIOS(native_);
}

bool VideoPlayerHelper::OnPause() {
  const bool ok = videoPlayerOnPauseIOS(native_);
  TraceCommand("OnPause", ok);
  return ok;
}

}  // namespace videoplayer
