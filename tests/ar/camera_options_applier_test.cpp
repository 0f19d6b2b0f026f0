// The camera options applier: what it sends to the camera device and when,
// against the kit's tracking updates, a scene without the kit, and the torch
// toggle of a user-interface control.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ar/camera_options_applier.h"
#include "platform/arkit/camera_device.h"
#include "platform/arkit/device_profile.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/trace.h"
#include "video/surface_rig.h"

namespace viewer {
namespace {

using arkit::CameraDevice;
using arkit::DeviceProfile;
using arkit::FocusMode;
using arkit::PIXEL_FORMAT;
using engine::GameObject;

// A run that writes each camera-device call as "Op(args)=result".
class CameraCalls {
 public:
  // The sink turns trace records into short strings so that a test can compare whole call
  // sequences. Records of another kind, or without the CameraDevice. prefix, are dropped.
  explicit CameraCalls(DeviceProfile profile = DeviceProfile::Default()) {
    player.SetTraceSink([this](const engine::TraceRecord& r) {
      if (r.kind != "camera") return;
      std::string op = r.fields.value("op", "");
      if (op.rfind("CameraDevice.", 0) != 0) return;
      std::string args;
      // The fixed key order decides the argument order, whatever the record's own order: format
      // RGB888 with enabled true becomes "RGB888,true".
      for (const char* key : {"on", "mode", "format", "enabled"}) {
        if (!r.fields.contains(key)) continue;
        if (!args.empty()) args += ",";
        // dump() would put quotes round a string, so strings are taken out with get and only other
        // values, such as 7 or true, are dumped.
        args += r.fields[key].is_string() ? r.fields[key].get<std::string>() : r.fields[key].dump();
      }
      // 13 is the length of "CameraDevice.", so "CameraDevice.Start" becomes "Start". A record
      // without a result reads as false.
      calls.push_back(op.substr(13) + "(" + args +
                      ")=" + (r.fields.value("result", false) ? "true" : "false"));
    });
    // The profile is static and outlives a run, so each run sets it again, the default one
    // included.
    CameraDevice::SetProfile(profile);
  }
  // The calls after the kit brought the camera up (Init and Start).
  std::vector<std::string> AfterKitStart() const {
    std::vector<std::string> out;
    bool started = false;
    // The test for Start comes after the push, so the successful Start itself is left out. If the
    // camera did not start, the result is empty.
    for (const auto& c : calls) {
      if (started) out.push_back(c);
      if (c == "Start()=true") started = true;
    }
    return out;
  }

  // Declared before the player so that it is destroyed after it, as the sink may still write while
  // the player is torn down.
  std::vector<std::string> calls;
  engine::Player player;
};

// The fields are set before any Step, so the first tracking update already sees them. The engine's
// object owns the returned component.
CameraOptionsApplier* MakeApplier(bool flashOn, int focusMode, int frameFormat) {
  auto* a = GameObject::Create("CameraOptions")->AddComponent<CameraOptionsApplier>();
  a->flashOn = flashOn;
  a->focusMode = focusMode;
  a->frameFormat = frameFormat;
  return a;
}

// Refuses all three options of the refusal case: no torch, no continuous focus, and RGB565 as the
// one frame format.
DeviceProfile NoTorchNoContinuousFewFormats() {
  DeviceProfile p = DeviceProfile::Default();
  p.back.torch = false;
  p.back.SetAccepts(FocusMode::ContinuousAuto, false);
  p.back.frameFormats = static_cast<int>(PIXEL_FORMAT::RGB565);
  return p;
}

// Focus mode and format are plain ints, as in the component, so a case can hold values that no
// enumerator has.
struct ApplyCase {
  const char* name;
  bool flashOn;
  int focusMode;
  int frameFormat;
  DeviceProfile profile;
  std::vector<std::string> expected;
};

class CameraOptionsApply : public testing::TestWithParam<ApplyCase> {};

}  // namespace

TEST_P(CameraOptionsApply, FirstTrackingUpdateSendsTorchFocusAndFormatOnce) {
  const ApplyCase& c = GetParam();
  CameraCalls run(c.profile);
  surfacetest::MakeKit();
  CameraOptionsApplier* applier = MakeApplier(c.flashOn, c.focusMode, c.frameFormat);
  // One step is enough for the kit to start the camera and deliver its first tracking update.
  run.player.Step();
  EXPECT_TRUE(applier->optionsApplied);
  EXPECT_EQ(run.AfterKitStart(), c.expected);
  // A hundred more tracking updates apply nothing again, refusals included.
  run.player.StepFrames(100);
  // The flag is set even when the device refused each call, so a refusal is final and the list
  // does not grow.
  EXPECT_EQ(run.AfterKitStart(), c.expected);
}

// A frame format of 0 sends no third call. Known values appear by name, such as focus 1 as
// TriggerAuto and format 16 as RGBA8888; 7 and 3 have no name and are passed on as numbers for the
// device to refuse.
INSTANTIATE_TEST_SUITE_P(
    Options, CameraOptionsApply,
    testing::Values(
        ApplyCase{"NoFrameFormatTwoCalls",
                  false,
                  2,
                  0,
                  DeviceProfile::Default(),
                  {"SetFlashTorchMode(false)=true", "SetFocusMode(ContinuousAuto)=true"}},
        ApplyCase{"FrameFormatThirdCall",
                  true,
                  1,
                  2,
                  DeviceProfile::Default(),
                  {"SetFlashTorchMode(true)=true", "SetFocusMode(TriggerAuto)=true",
                   "SetFrameFormat(RGB888,true)=true"}},
        ApplyCase{"RefusalsAreNotRetried",
                  true,
                  2,
                  16,
                  NoTorchNoContinuousFewFormats(),
                  {"SetFlashTorchMode(true)=false", "SetFocusMode(ContinuousAuto)=false",
                   "SetFrameFormat(RGBA8888,true)=false"}},
        ApplyCase{"UnknownValuesReachTheDeviceAsTheyAre",
                  false,
                  7,
                  3,
                  DeviceProfile::Default(),
                  {"SetFlashTorchMode(false)=true", "SetFocusMode(7)=false",
                   "SetFrameFormat(3,true)=false"}}),
    [](const testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

TEST(CameraOptionsApplier, WaitsForTheFirstTrackingUpdate) {
  CameraCalls run;
  arkit::ARMainBehaviour* kit = surfacetest::MakeKit();
  kit->set_enabled(false);  // a disabled kit neither starts nor updates tracking
  CameraOptionsApplier* applier = MakeApplier(true, 2, 0);
  run.player.StepFrames(5);
  EXPECT_FALSE(applier->optionsApplied);
  // Checks the raw list, not AfterKitStart, which would be empty in any case before a Start.
  EXPECT_TRUE(run.calls.empty());
  kit->set_enabled(true);
  run.player.StepFrames(2);
  EXPECT_TRUE(applier->optionsApplied);
  EXPECT_EQ(run.AfterKitStart(), (std::vector<std::string>{"SetFlashTorchMode(true)=true",
                                                           "SetFocusMode(ContinuousAuto)=true"}));
}

TEST(CameraOptionsApplier, WithoutTheKitOnlyTheToggleReachesTheDevice) {
  CameraCalls run;
  CameraOptionsApplier* applier = MakeApplier(true, 2, 1);
  run.player.StepFrames(30);
  EXPECT_FALSE(applier->optionsApplied);
  EXPECT_TRUE(run.calls.empty());
  applier->ToggleFlash();
  // The first false is the torch state asked for, flipped from true; the second is the device's
  // answer, since no kit has started the camera.
  EXPECT_EQ(run.calls, (std::vector<std::string>{"SetFlashTorchMode(false)=false"}));
  EXPECT_FALSE(applier->flashOn) << "the flag stays flipped though the device refused";
}

TEST(CameraOptionsApplier, ToggleBeforeTheFirstUpdateSendsAtOnceAndTheUpdateSendsItAgain) {
  CameraCalls run;
  surfacetest::MakeKit();
  CameraOptionsApplier* applier = MakeApplier(false, 0, 0);
  applier->ToggleFlash();
  // The camera has not started yet, so the device refuses. AfterKitStart leaves this call out
  // below because it came before Start.
  EXPECT_EQ(run.calls, (std::vector<std::string>{"SetFlashTorchMode(true)=false"}));
  run.player.Step();
  // The update sends the flag as it stands now, true after the toggle, and so makes good the
  // refused call.
  EXPECT_EQ(run.AfterKitStart(), (std::vector<std::string>{"SetFlashTorchMode(true)=true",
                                                           "SetFocusMode(Normal)=true"}));
  // Two more toggles: each sends, and the flag is back where it was.
  applier->ToggleFlash();
  applier->ToggleFlash();
  EXPECT_TRUE(applier->flashOn);
  EXPECT_EQ(
      run.AfterKitStart(),
      (std::vector<std::string>{"SetFlashTorchMode(true)=true", "SetFocusMode(Normal)=true",
                                "SetFlashTorchMode(false)=true", "SetFlashTorchMode(true)=true"}));
  // The device's own state agrees with the flag after true, false, true.
  EXPECT_TRUE(CameraDevice::Instance().TorchOn());
}

}  // namespace viewer
