/*
 * Answers camera requests from a device profile and a small set of state members. Each request
 * first works out whether state and profile allow it, changes members only if they do, and returns
 * through Record, which traces the outcome. The torch, focus and format requests consult the
 * profile of the camera that Init selected in direction_. The constructor and SetProfile also pass
 * the profile's background to the frame renderer.
 */
#include "platform/arkit/camera_device.h"

#include <filesystem>

#include "platform/engine/core/debug.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/core/world.h"
#include "platform/engine/render/frame_renderer.h"
#include "platform/engine/resources/contained_path.h"

namespace arkit {

namespace {

bool IsKnownDirection(CameraDirection direction) {
  return direction == CameraDirection::Default || direction == CameraDirection::Back ||
         direction == CameraDirection::Front;
}

// Returns the result unchanged, so a request can end with it whether or not tracing is enabled.
bool Record(const char* op, nlohmann::json fields, bool result) {
  if (engine::Trace::enabled()) {
    fields["op"] = op;
    fields["result"] = result;
    engine::Trace::Emit("camera", std::move(fields));
  }
  return result;
}

}  // namespace

CameraDevice& CameraDevice::Instance() {
  return engine::World::Current().module<CameraDevice>();
}

CameraDevice::CameraDevice() {
  // A project may describe its device in a file beside project.json.
  engine::Player* player = engine::Player::CurrentOrNull();
  // With no project there is nothing to load: the default profile stays and the renderer's
  // background is not touched.
  if (!player || player->options().projectPath.empty()) return;
  const std::filesystem::path file =
      std::filesystem::path(player->options().projectPath) / kProjectDeviceProfileFile;
  // With an error code, exists() reports a failed lookup as false instead of throwing, so it
  // counts as having no profile file.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  if (!engine::IsInsideFolder(file, player->options().projectPath) ||
      !std::filesystem::is_regular_file(file, ec)) {
    engine::Debug::LogError(file.string() +
                            ": not a file inside the project folder (the default device "
                            "profile is used)");
    return;
  }
  try {
    // When loading throws, the assignment does not happen, so profile_ keeps the default and its
    // background is used below.
    profile_ = DeviceProfile::LoadFile(file.string());
  } catch (const DeviceProfileError& e) {
    engine::Debug::LogError(std::string(e.what()) + " (the default device profile is used)");
  }
  // Pictures of the frame show the device's camera background.
  engine::FrameRenderer::Current().settings().background = profile_.background;
}

bool CameraDevice::Init(CameraDirection direction) {
  bool ok = false;
  // A stopped camera may be initialised again without Deinit (a restart as
  // the back camera does so); only a running one refuses.
  if (!started_ && IsKnownDirection(direction)) {
    // Default is settled here, so direction_ holds a concrete camera after Init. On a profile with
    // only a front camera, Default becomes Front; with no camera it becomes Back, which the next
    // check refuses.
    const CameraDirection resolved = profile_.Resolve(direction);
    if (profile_.Camera(resolved).present) {
      initialized_ = true;
      direction_ = resolved;
      started_ = false;
      torch_ = false;
      focus_ = FocusMode::Normal;
      // Enabled formats last until the next successful Init or Deinit; Stop and Start leave them
      // alone.
      frameFormats_ = 0;
      ok = true;
    }
  }
  return Record("CameraDevice.Init", {{"direction", CameraDirectionName(direction)}}, ok);
}

bool CameraDevice::Deinit() {
  const bool ok = initialized_;
  if (ok) {
    started_ = false;
    torch_ = false;
    initialized_ = false;
    frameFormats_ = 0;
    direction_ = CameraDirection::Default;
  }
  return Record("CameraDevice.Deinit", nlohmann::json::object(), ok);
}

bool CameraDevice::Start() {
  const bool ok = initialized_;
  // Starting a running camera succeeds but keeps its current torch and focus.
  if (ok && !started_) {
    started_ = true;
    torch_ = false;
    focus_ = FocusMode::Normal;
  }
  return Record("CameraDevice.Start", nlohmann::json::object(), ok);
}

bool CameraDevice::Stop() {
  const bool ok = started_;
  if (ok) {
    started_ = false;
    torch_ = false;
  }
  return Record("CameraDevice.Stop", nlohmann::json::object(), ok);
}

bool CameraDevice::SetFlashTorchMode(bool on) {
  // Presence is tested again after Init because SetProfile can swap the profile under a running
  // camera.
  const bool ok = started_ && ActiveCamera().present && ActiveCamera().torch;
  if (ok) torch_ = on;
  return Record("CameraDevice.SetFlashTorchMode", {{"on", on}}, ok);
}

bool CameraDevice::SetFocusMode(FocusMode mode) {
  const bool ok = started_ && ActiveCamera().present && ActiveCamera().Accepts(mode);
  if (ok) focus_ = mode;
  return Record("CameraDevice.SetFocusMode", {{"mode", FocusModeName(mode)}}, ok);
}

bool CameraDevice::SetFrameFormat(PIXEL_FORMAT format, bool enabled) {
  const bool ok = initialized_ && ActiveCamera().present && ActiveCamera().Lists(format);
  if (ok) {
    // Each format is one bit: enabling RGB888 (2) and YUV (8) gives 10, and disabling RGB888 then
    // leaves 8.
    if (enabled)
      frameFormats_ |= static_cast<int>(format);
    else
      frameFormats_ &= ~static_cast<int>(format);
  }
  return Record("CameraDevice.SetFrameFormat",
                {{"format", PixelFormatName(format)}, {"enabled", enabled}}, ok);
}

bool CameraDevice::IsFrameFormatEnabled(PIXEL_FORMAT format) const {
  // The first test rejects combined values: 3 would otherwise count as enabled when just one of
  // its two bits is set.
  return IsKnownPixelFormat(format) && (frameFormats_ & static_cast<int>(format)) != 0;
}

const DeviceProfile& CameraDevice::Profile() {
  return Instance().profile_;
}

void CameraDevice::SetProfile(const DeviceProfile& profile) {
  Instance().profile_ = profile;
  engine::FrameRenderer::Current().settings().background = profile.background;
}

}  // namespace arkit
