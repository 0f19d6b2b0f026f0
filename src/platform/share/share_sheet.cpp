/*
 * Queues share requests during a frame and settles them together at its end from a single render.
 * A request moves from pending_ to open_ once its PNG is written, and leaves open_ when Report
 * passes a result to its completion. A request that fails completes at once and never enters
 * open_.
 */
#include "platform/share/share_sheet.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/engine/core/debug.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/core/world.h"
#include "platform/engine/render/frame_renderer.h"
#include "platform/videoplayer/native_video_player.h"

namespace nativeplugins {

ShareSheet::ShareSheet() {
  // The sheet belongs to this run's world, which outlives the player's hooks.
  engine::Player::Current().AddFrameHook(engine::FramePhase::EndOfFrame, this,
                                         [this] { EndOfFrame(); });
}

ShareSheet& ShareSheet::Current() {
  return engine::World::Current().module<ShareSheet>();
}

void ShareSheet::RequestScreenshotShare(std::string message, std::vector<eShareOptions> excluded,
                                        ShareCompletion completion) {
  // The anchor is copied here, so a popover point set after the request affects later shares only.
  pending_.push_back(
      {std::move(message), std::move(excluded), popoverPoint_, std::move(completion)});
}

void ShareSheet::EndOfFrame() {
  if (pending_.empty()) return;
  // The queue is emptied before any completion runs, so a completion that asks for another share
  // adds to pending_ for a later frame's end and leaves the vector being looped over alone.
  std::vector<Share> shares = std::move(pending_);
  pending_.clear();
  // One picture of the frame, however many shares asked for it.
  engine::FrameRenderer& renderer = engine::FrameRenderer::Current();
  // A video playing full screen has the screen.
  engine::FrameSettings& settings = renderer.settings();
  settings.fullscreenVideo = videoplayer::FullscreenPlayback::ActiveCount() > 0;
  // Its picture is decoded for this frame only.
  settings.fullscreenFrame = settings.fullscreenVideo
                                 ? videoplayer::FullscreenPlayback::CurrentFrame()
                                 : engine::Ref<engine::Texture2D>();
  std::string error;
  std::optional<engine::Picture> image = renderer.Render(&error);
  for (Share& share : shares) {
    nlohmann::json excluded = nlohmann::json::array();
    for (eShareOptions o : share.excluded) excluded.push_back(ShareOptionName(o));
    nlohmann::json record = {{"message", share.message},
                             {"excluded", excluded},
                             {"anchor", {share.anchor.x, share.anchor.y}}};
    std::string path;
    // Without a rendered picture WritePicture is skipped, and error still holds what Render put
    // there.
    if (image && WritePicture(*image, path, error)) {
      record["path"] = path;
      record["width"] = image->width;
      record["height"] = image->height;
      record["hash"] = image->PixelHash();
      engine::Trace::Emit("share", record);
      open_.push_back(std::move(share));
      continue;
    }
    record["error"] = error;
    engine::Trace::Emit("share", record);
    engine::Debug::LogError("screenshot not shared: " + error);
    if (share.completion) share.completion(eShareResult::FAILED);
  }
}

bool ShareSheet::WritePicture(const engine::Picture& image, std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(outputFolder_, ec);
  if (ec) {
    error = outputFolder_ + ": the output folder cannot be made (" + ec.message() + ")";
    return false;
  }
  // The number advances only after a successful write: after two pictures the next is share-3.png,
  // and if that write fails the next attempt uses 3 again.
  path =
      (std::filesystem::path(outputFolder_) / ("share-" + std::to_string(pictures_ + 1) + ".png"))
          .string();
  if (!image.WritePng(path, &error)) return false;
  ++pictures_;
  lastPath_ = path;
  return true;
}

bool ShareSheet::Report(eShareResult result) {
  if (open_.empty()) return false;
  // The share is taken off the stack before its completion runs, so a completion that calls Report
  // itself closes the sheet below, not this one a second time.
  Share share = std::move(open_.back());
  open_.pop_back();
  if (share.completion) share.completion(result);
  return true;
}

}  // namespace nativeplugins
