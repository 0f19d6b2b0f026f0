#include "platform/videoplayer/native_video_player.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/engine/core/application.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/core/time.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/core/world.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/resources/resources.h"
#include "platform/videoplayer/decode_threads.h"
#include "platform/videoplayer/video_decoder.h"

namespace videoplayer {

namespace fs = std::filesystem;

struct NativeVideoPlayer {
  int id = 0;
  std::string fileName;
  VideoStatus status = VideoStatus::NotReady;

  // What the last successful load gave.
  bool loaded = false;
  bool local = false;  // a file under videos/, decoded; otherwise a URL
  MediaKind kind = MediaKind::Both;
  double duration = -1.0;  // seconds; negative when unknown (a URL)
  VideoDecoder decoder;
  DecodeThreads::Lease decodeThreads;  // the decoder's share of the run's threads

  // The position: while `running` (statuses 3 and 7) it follows the engine
  // clock from `runStart` seconds at engine time `runStartTime`.
  bool running = false;
  double position = 0.0;
  double runStart = 0.0;
  double runStartTime = 0.0;

  // The texture that playback on texture fills, and what it holds now.
  int textureId = 0;
  bool lastFramePending = false;  // on-texture playback ended before its last frame was drawn
  int drawnTextureId = 0;
  uint64_t drawnFrameSerial = 0;
  uint64_t drawnContentVersion = 0;
};

namespace {

// The run's live native players in creation order, for the full-screen
// controls: a module of the world.
struct LiveNativePlayers {
  std::vector<NativeVideoPlayer*> players;
};

// The texture that full-screen pictures are decoded into: a module of the world.
struct FullscreenPicture {
  engine::Ref<engine::Texture2D> texture;
};

std::vector<NativeVideoPlayer*>& LivePlayers() {
  return engine::World::Current().module<LiveNativePlayers>().players;
}

void SetStatus(NativeVideoPlayer& p, VideoStatus to) {
  if (p.status == to) return;
  const VideoStatus from = p.status;
  p.status = to;
  engine::Trace::Emit("video-status", {{"id", p.id},
                                       {"player", p.fileName},
                                       {"from", static_cast<int>(from)},
                                       {"fromName", VideoStatusName(from)},
                                       {"to", static_cast<int>(to)},
                                       {"toName", VideoStatusName(to)}});
}

double ClampToVideo(const NativeVideoPlayer& p, double seconds) {
  if (!(seconds >= 0.0)) return 0.0;  // also NaN
  if (p.duration >= 0.0 && seconds > p.duration) return p.duration;
  return seconds;
}

double Position(const NativeVideoPlayer& p) {
  if (!p.running) return p.position;
  return ClampToVideo(p, p.runStart + (engine::Time::timeAsDouble() - p.runStartTime));
}

void StartRunning(NativeVideoPlayer& p, double from) {
  p.running = true;
  p.runStart = ClampToVideo(p, from);
  p.runStartTime = engine::Time::timeAsDouble();
  p.position = p.runStart;
}

void StopRunning(NativeVideoPlayer& p) {
  p.position = Position(p);
  p.running = false;
}

// Brings the status up to the clock: a playback whose position reached the
// end of the video ends, on texture with 0, full screen with 4 (rewound, so
// that the video is ready to be played again from the start).
void Advance(NativeVideoPlayer& p) {
  if (!p.running || p.duration < 0.0 || Position(p) < p.duration) return;
  if (p.status == VideoStatus::Playing) {
    p.running = false;
    p.position = p.duration;
    p.lastFramePending = true;
    SetStatus(p, VideoStatus::ReachedEnd);
  } else if (p.status == VideoStatus::PlayingFullscreen) {
    p.running = false;
    p.position = 0.0;
    SetStatus(p, VideoStatus::Ready);
  }
}

// Draws the frame at the current position into the registered texture,
// sizing the texture to the video first. Converts only when the frame, the
// texture or its contents changed since the last draw.
void DrawFrame(NativeVideoPlayer& p) {
  if (!p.local || !p.decoder.isOpen()) return;
  engine::Texture2D* texture = engine::NativeTextures::Find(p.textureId);
  if (texture == nullptr) return;
  p.decoder.ShowFrameAt(Position(p));
  const int w = p.decoder.width();
  const int h = p.decoder.height();
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 2;
  if (texture->width() != w || texture->height() != h ||
      texture->format() != engine::TextureFormat::RGB565 || texture->pixels().size() != bytes) {
    texture->Resize(w, h, engine::TextureFormat::RGB565);
  } else if (p.drawnTextureId == p.textureId &&
             p.drawnFrameSerial == p.decoder.shownFrameSerial() &&
             p.drawnContentVersion == texture->contentVersion()) {
    return;
  }
  if (!p.decoder.ConvertShownFrame(texture->pixels().data(), w * 2)) return;
  texture->MarkChanged();
  p.drawnTextureId = p.textureId;
  p.drawnFrameSerial = p.decoder.shownFrameSerial();
  p.drawnContentVersion = texture->contentVersion();
}

// Control characters in a file name would break the log line apart.
std::string Printable(const std::string& text) {
  std::string out;
  for (const char c : text) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return out;
}

bool FailLoad(NativeVideoPlayer& p, const std::string& reason) {
  engine::Debug::LogWarning("VideoPlayerHelper: cannot load video \"" + Printable(p.fileName) +
                            "\": " + reason);
  SetStatus(p, VideoStatus::Error);
  return false;
}

// The file of a local video name, or "" with the reason why there is none.
std::string ResolveLocalFile(const std::string& fileName, std::string& reason) {
  if (fileName.empty()) {
    reason = "the file name is empty";
    return "";
  }
  if (!engine::IsContainedRelativePath(fileName)) {
    reason = "the name reaches outside the project's videos folder";
    return "";
  }
  const std::string& project = engine::Application::projectPath();
  if (project.empty()) {
    reason = "no project folder is open";
    return "";
  }
  const fs::path folder = fs::path(project) / "videos";
  const fs::path file = folder / fileName;
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    reason = "the file does not exist in the project's videos folder";
    return "";
  }
  // A link inside the folder must not lead out of it either.
  if (!engine::IsInsideFolder(file, folder)) {
    reason = "the file lies outside the project's videos folder";
    return "";
  }
  const fs::path realFile = fs::canonical(file, ec);
  if (!fs::is_regular_file(realFile, ec)) {
    reason = "not a regular file";
    return "";
  }
  return realFile.string();
}

bool IsUrl(const std::string& fileName) {
  return fileName.find("://") != std::string::npos;
}

}  // namespace

NativeVideoPlayer* videoPlayerInitIOS(int playerId, const std::string& fileName) {
  auto* p = new NativeVideoPlayer();
  p->id = playerId;
  p->fileName = fileName;
  LivePlayers().push_back(p);
  return p;
}

bool videoPlayerDeinitIOS(NativeVideoPlayer* player) {
  if (player == nullptr) return false;
  if (auto* live = engine::World::FindCurrent<LiveNativePlayers>())
    std::erase(live->players, player);
  SetStatus(*player, VideoStatus::NotReady);
  delete player;
  return true;
}

bool videoPlayerLoadIOS(NativeVideoPlayer* player, const std::string& fileName, MediaKind kind,
                        bool playOnTextureImmediately, float seekPosition) {
  if (player == nullptr) return false;
  NativeVideoPlayer& p = *player;
  if (p.status != VideoStatus::NotReady && p.status != VideoStatus::Error) return false;

  p.fileName = fileName;
  p.kind = kind;
  p.loaded = false;
  p.local = false;
  p.duration = -1.0;
  p.running = false;
  p.position = 0.0;
  p.lastFramePending = false;
  p.drawnTextureId = 0;
  p.decoder.Close();
  p.decodeThreads.Reset();

  if (IsUrl(fileName)) {
    // Streamed by the full-screen player, which is not part of a headless run:
    // the load succeeds without opening anything.
    p.loaded = true;
    p.position = ClampToVideo(p, seekPosition);
    SetStatus(p, VideoStatus::Ready);
    return true;
  }

  std::string reason;
  const std::string file = ResolveLocalFile(fileName, reason);
  if (file.empty()) return FailLoad(p, reason);
  if (DecodeThreads* threads = DecodeThreads::Current()) p.decodeThreads = threads->Acquire();
  if (!p.decoder.Open(file, reason, p.decodeThreads.threads())) {
    p.decodeThreads.Reset();
    return FailLoad(p, reason);
  }

  p.loaded = true;
  p.local = true;
  p.duration = p.decoder.duration();
  p.position = ClampToVideo(p, seekPosition);
  SetStatus(p, VideoStatus::Ready);
  if (playOnTextureImmediately && videoPlayerIsPlayableOnTextureIOS(player)) {
    StartRunning(p, p.position);
    SetStatus(p, VideoStatus::Playing);
  }
  return true;
}

bool videoPlayerIsPlayableOnTextureIOS(NativeVideoPlayer* player) {
  if (player == nullptr || !player->loaded || !player->local) return false;
  return player->kind == MediaKind::OnTexture || player->kind == MediaKind::Both;
}

bool videoPlayerIsPlayableFullscreenIOS(NativeVideoPlayer* player) {
  if (player == nullptr || !player->loaded) return false;
  return player->kind == MediaKind::Fullscreen || player->kind == MediaKind::Both;
}

bool videoPlayerSetVideoTextureIDIOS(NativeVideoPlayer* player, int nativeTextureId) {
  if (player == nullptr) return false;
  player->textureId = nativeTextureId;
  player->drawnTextureId = 0;
  return engine::NativeTextures::Find(nativeTextureId) != nullptr;
}

VideoStatus videoPlayerGetStatusIOS(NativeVideoPlayer* player) {
  if (player == nullptr) return VideoStatus::NotReady;
  Advance(*player);
  return player->status;
}

int videoPlayerGetVideoWidthIOS(NativeVideoPlayer* player) {
  if (player == nullptr || !player->loaded || !player->local) return -1;
  return player->decoder.width();
}

int videoPlayerGetVideoHeightIOS(NativeVideoPlayer* player) {
  if (player == nullptr || !player->loaded || !player->local) return -1;
  return player->decoder.height();
}

bool videoPlayerPlayIOS(NativeVideoPlayer* player, bool fullScreen, float seekPosition) {
  if (player == nullptr) return false;
  NativeVideoPlayer& p = *player;
  Advance(p);
  if (p.status == VideoStatus::NotReady || p.status == VideoStatus::Error ||
      p.status == VideoStatus::PlayingFullscreen) {
    return false;
  }
  const bool playable = fullScreen ? videoPlayerIsPlayableFullscreenIOS(player)
                                   : videoPlayerIsPlayableOnTextureIOS(player);
  if (!playable) return false;
  const double from = seekPosition >= 0.0f ? static_cast<double>(seekPosition) : Position(p);
  StartRunning(p, from);
  p.lastFramePending = false;
  SetStatus(p, fullScreen ? VideoStatus::PlayingFullscreen : VideoStatus::Playing);
  return true;
}

bool videoPlayerPauseIOS(NativeVideoPlayer* player) {
  if (player == nullptr) return false;
  NativeVideoPlayer& p = *player;
  Advance(p);
  if (p.status != VideoStatus::Playing) return false;
  StopRunning(p);
  SetStatus(p, VideoStatus::Paused);
  return true;
}

VideoStatus videoPlayerUpdateVideoDataIOS(NativeVideoPlayer* player) {
  if (player == nullptr) return VideoStatus::NotReady;
  NativeVideoPlayer& p = *player;
  Advance(p);
  if (p.status == VideoStatus::Playing || p.lastFramePending) {
    DrawFrame(p);
    p.lastFramePending = false;
  }
  return p.status;
}

bool videoPlayerSeekToIOS(NativeVideoPlayer* player, float seconds) {
  if (player == nullptr) return false;
  NativeVideoPlayer& p = *player;
  Advance(p);
  if (!p.loaded || p.status == VideoStatus::NotReady || p.status == VideoStatus::Error) {
    return false;
  }
  if (p.running) {
    StartRunning(p, seconds);
  } else {
    p.position = ClampToVideo(p, seconds);
  }
  return true;
}

float videoPlayerGetCurrentPositionIOS(NativeVideoPlayer* player) {
  if (player == nullptr || !player->loaded) return -1.0f;
  Advance(*player);
  return static_cast<float>(Position(*player));
}

bool videoPlayerOnPauseIOS(NativeVideoPlayer* player) {
  if (player == nullptr) return false;
  NativeVideoPlayer& p = *player;
  Advance(p);
  if (p.status == VideoStatus::PlayingFullscreen) {
    StopRunning(p);
    SetStatus(p, VideoStatus::Ready);
  }
  return true;
}

int FullscreenPlayback::CloseAll() {
  // A snapshot: tracing a change may run code that creates or releases players.
  const std::vector<NativeVideoPlayer*> players = LivePlayers();
  int closed = 0;
  for (NativeVideoPlayer* p : players) {
    auto& live = LivePlayers();
    if (std::find(live.begin(), live.end(), p) == live.end()) continue;
    Advance(*p);
    if (p->status != VideoStatus::PlayingFullscreen) continue;
    StopRunning(*p);
    engine::Trace::Emit(
        "video",
        {{"id", p->id}, {"player", p->fileName}, {"op", "FullscreenClose"}, {"result", true}});
    SetStatus(*p, VideoStatus::Ready);
    ++closed;
  }
  return closed;
}

int FullscreenPlayback::ActiveCount() {
  // A snapshot: bringing a player up to the clock may trace a status change.
  const std::vector<NativeVideoPlayer*> players = LivePlayers();
  int count = 0;
  for (NativeVideoPlayer* p : players) {
    auto& live = LivePlayers();
    if (std::find(live.begin(), live.end(), p) == live.end()) continue;
    Advance(*p);
    if (p->status == VideoStatus::PlayingFullscreen) ++count;
  }
  return count;
}

engine::Texture2D* FullscreenPlayback::CurrentFrame() {
  // A snapshot: bringing a player up to the clock may trace a status change.
  const std::vector<NativeVideoPlayer*> players = LivePlayers();
  for (NativeVideoPlayer* p : players) {
    auto& live = LivePlayers();
    if (std::find(live.begin(), live.end(), p) == live.end()) continue;
    Advance(*p);
    if (p->status != VideoStatus::PlayingFullscreen) continue;
    if (!p->local || !p->decoder.isOpen()) return nullptr;
    p->decoder.ShowFrameAt(Position(*p));
    const int w = p->decoder.width();
    const int h = p->decoder.height();
    engine::Ref<engine::Texture2D>& slot =
        engine::World::Current().module<FullscreenPicture>().texture;
    engine::Texture2D* texture = slot.lock();
    if (texture == nullptr) {
      texture = engine::Texture2D::Create(w, h, engine::TextureFormat::RGB565, false);
      slot = texture;
    } else if (texture->width() != w || texture->height() != h) {
      texture->Resize(w, h, engine::TextureFormat::RGB565);
    }
    if (!p->decoder.ConvertShownFrame(texture->pixels().data(), w * 2)) return nullptr;
    texture->MarkChanged();
    return texture;
  }
  return nullptr;
}

}  // namespace videoplayer
