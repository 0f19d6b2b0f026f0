// The camera device's answers from the device profile and its states.

#include <gtest/gtest.h>

#include "arkit/kit_support.h"
#include "platform/arkit/camera_device.h"

using arkit::CameraDevice;
using arkit::CameraDirection;
using arkit::DeviceProfile;
using arkit::FocusMode;
using arkit::PIXEL_FORMAT;
using arkittest::TracedPlayer;

namespace {

// One row of the table below. When initOk is false the test returns early, so the remaining fields
// are only fillers.
struct ProfileCase {
  const char* name;
  DeviceProfile profile;
  CameraDirection direction;
  bool initOk;
  CameraDirection active;  // after a successful Init
  bool torchOk;
  // The rows are filled by position: normal, trigger, continuous. Swapped values would still
  // compile, and the test body checks the modes in the reverse order.
  bool normalOk, triggerOk, continuousOk;
};

// The back camera keeps its default abilities, so only requests for the front one fail.
DeviceProfile WithoutFront() {
  DeviceProfile p = DeviceProfile::Default();
  p.front.present = false;
  return p;
}

// The default front camera has no torch. Adding one here lets a case tell "front camera" apart
// from "no torch".
DeviceProfile FrontOnlyWithTorch() {
  DeviceProfile p = DeviceProfile::Default();
  p.back.present = false;
  p.front.torch = true;
  return p;
}

// Normal and ContinuousAuto stay accepted, which shows that each focus mode is answered on its
// own.
DeviceProfile BackWithoutTorchOrTrigger() {
  DeviceProfile p = DeviceProfile::Default();
  p.back.torch = false;
  p.back.SetAccepts(FocusMode::TriggerAuto, false);
  return p;
}

// The fixture holds no state; it exists to bind TEST_P to the parameter type.
class CameraDeviceProfile : public ::testing::TestWithParam<ProfileCase> {};

}  // namespace

TEST_P(CameraDeviceProfile, AnswersFromTheProfile) {
  const ProfileCase& c = GetParam();
  TracedPlayer run;
  CameraDevice& camera = CameraDevice::Instance();
  // The profile has to be in place before Init, which uses it to decide whether the requested
  // camera exists.
  CameraDevice::SetProfile(c.profile);
  ASSERT_EQ(camera.Init(c.direction), c.initOk);
  // A refused Init leaves the camera deinitialised, so the requests after it are refused as well.
  if (!c.initOk) {
    EXPECT_FALSE(camera.IsInitialized());
    EXPECT_FALSE(camera.Start());
    EXPECT_FALSE(camera.SetFlashTorchMode(true));
    return;
  }
  EXPECT_EQ(camera.ActiveDirection(), c.active);
  // Torch and focus requests are refused until the camera runs, so without a start the checks
  // below would not depend on the profile.
  ASSERT_TRUE(camera.Start());
  EXPECT_EQ(camera.SetFlashTorchMode(true), c.torchOk);
  // A refused request leaves the torch off, so the state equals the answer.
  EXPECT_EQ(camera.TorchOn(), c.torchOk);
  // Without a torch, switching it off is refused too, although it is already off.
  EXPECT_EQ(camera.SetFlashTorchMode(false), c.torchOk);
  EXPECT_EQ(camera.SetFocusMode(FocusMode::ContinuousAuto), c.continuousOk);
  EXPECT_EQ(camera.SetFocusMode(FocusMode::TriggerAuto), c.triggerOk);
  EXPECT_EQ(camera.SetFocusMode(FocusMode::Normal), c.normalOk);
}

// In DefaultFallsToFront the back camera is missing, so Default resolves to Front. The torch works
// because the helper added one, and continuous focus is false because the default front camera
// does not accept it. Compare MissingBack: the same profile with an explicit Back fails, so only
// Default falls back. The lambda turns each row's name into the test name, which GoogleTest
// requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Profiles, CameraDeviceProfile,
    ::testing::Values(
        ProfileCase{"DefaultBack", DeviceProfile::Default(), CameraDirection::Back, true,
                    CameraDirection::Back, true, true, true, true},
        ProfileCase{"DefaultFront", DeviceProfile::Default(), CameraDirection::Front, true,
                    CameraDirection::Front, false, true, true, false},
        ProfileCase{"DefaultDirectionIsBack", DeviceProfile::Default(), CameraDirection::Default,
                    true, CameraDirection::Back, true, true, true, true},
        ProfileCase{"MissingFront", WithoutFront(), CameraDirection::Front, false,
                    CameraDirection::Default, false, false, false, false},
        ProfileCase{"MissingBack", FrontOnlyWithTorch(), CameraDirection::Back, false,
                    CameraDirection::Default, false, false, false, false},
        ProfileCase{"DefaultFallsToFront", FrontOnlyWithTorch(), CameraDirection::Default, true,
                    CameraDirection::Front, true, true, true, false},
        ProfileCase{"BackWithoutTorchOrTrigger", BackWithoutTorchOrTrigger(), CameraDirection::Back,
                    true, CameraDirection::Back, false, true, false, true},
        ProfileCase{"UnknownDirection", DeviceProfile::Default(), static_cast<CameraDirection>(3),
                    false, CameraDirection::Default, false, false, false, false}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return info.param.name; });

TEST(CameraDevice, RefusesRequestsTheStateDoesNotAllow) {
  TracedPlayer run;
  CameraDevice& camera = CameraDevice::Instance();
  // Deinitialised.
  EXPECT_FALSE(camera.Start());
  // Stopping or deinitialising a camera that was never initialised reports false; it does not
  // count as already done.
  EXPECT_FALSE(camera.Stop());
  EXPECT_FALSE(camera.Deinit());
  EXPECT_FALSE(camera.SetFlashTorchMode(true));
  EXPECT_FALSE(camera.SetFocusMode(FocusMode::Normal));
  EXPECT_FALSE(camera.SetFrameFormat(PIXEL_FORMAT::RGB565, true));
  // Initialised, not started: only the frame format.
  ASSERT_TRUE(camera.Init(CameraDirection::Back));
  EXPECT_TRUE(camera.Init(CameraDirection::Front)) << "a stopped camera is initialised again";
  EXPECT_EQ(camera.ActiveDirection(), CameraDirection::Front);
  // Back again on purpose: the default back camera has a torch and continuous focus, so the two
  // refusals below can only come from the camera not being started.
  ASSERT_TRUE(camera.Init(CameraDirection::Back));
  EXPECT_FALSE(camera.SetFlashTorchMode(true));
  EXPECT_FALSE(camera.SetFocusMode(FocusMode::ContinuousAuto));
  // The frame format is the one setting that can be made between Init and Start.
  EXPECT_TRUE(camera.SetFrameFormat(PIXEL_FORMAT::RGB565, true));
  EXPECT_FALSE(camera.SetFrameFormat(PIXEL_FORMAT::UNKNOWN_FORMAT, true));
  EXPECT_FALSE(camera.SetFrameFormat(static_cast<PIXEL_FORMAT>(3), true));
  // The two refused formats above leave the accepted one enabled.
  EXPECT_TRUE(camera.IsFrameFormatEnabled(PIXEL_FORMAT::RGB565));
  // Stop needs a running camera, whereas a repeated Start further down succeeds.
  EXPECT_FALSE(camera.Stop());
  // Started.
  ASSERT_TRUE(camera.Start());
  EXPECT_TRUE(camera.Start()) << "already started";
  // Changing cameras requires a Stop first. The refused call leaves the active direction
  // untouched, as the next line checks.
  EXPECT_FALSE(camera.Init(CameraDirection::Front)) << "not while started";
  EXPECT_EQ(camera.ActiveDirection(), CameraDirection::Back);
  EXPECT_FALSE(camera.SetFocusMode(static_cast<FocusMode>(7)));
  // The unknown mode was refused without disturbing the mode in use.
  EXPECT_EQ(camera.CurrentFocusMode(), FocusMode::Normal);
}

TEST(CameraDevice, FrameFormatsAreThoseTheCameraInUseLists) {
  TracedPlayer run;
  CameraDevice& camera = CameraDevice::Instance();
  DeviceProfile p = DeviceProfile::Default();
  // Empties the back camera's list, so just the two formats added next are accepted. The front
  // camera keeps its defaults except YUV, which lets the rows show that the lists are kept per
  // camera.
  p.back.frameFormats = 0;
  p.back.SetLists(PIXEL_FORMAT::RGB888, true);
  p.back.SetLists(PIXEL_FORMAT::GRAYSCALE, true);
  p.front.SetLists(PIXEL_FORMAT::YUV, false);
  CameraDevice::SetProfile(p);
  struct Case {
    CameraDirection direction;
    PIXEL_FORMAT format;
    bool ok;
  };
  const Case cases[] = {
      {CameraDirection::Back, PIXEL_FORMAT::RGB888, true},
      {CameraDirection::Back, PIXEL_FORMAT::GRAYSCALE, true},
      {CameraDirection::Back, PIXEL_FORMAT::RGB565, false},
      {CameraDirection::Back, PIXEL_FORMAT::RGBA8888, false},
      {CameraDirection::Front, PIXEL_FORMAT::RGB565, true},
      {CameraDirection::Front, PIXEL_FORMAT::YUV, false},
  };
  for (const Case& c : cases) {
    // Init can be repeated for every row without a Deinit because the camera is never started in
    // this test.
    ASSERT_TRUE(camera.Init(c.direction));
    EXPECT_EQ(camera.SetFrameFormat(c.format, true), c.ok)
        << arkit::CameraDirectionName(c.direction) << " " << arkit::PixelFormatName(c.format);
    // A refused request must not mark the format as enabled.
    EXPECT_EQ(camera.IsFrameFormatEnabled(c.format), c.ok);
    // A refused format is refused when disabling too; a listed one is switched off.
    EXPECT_EQ(camera.SetFrameFormat(c.format, false), c.ok);
    // False for every row, either because the format was switched off or because it was never on.
    EXPECT_FALSE(camera.IsFrameFormatEnabled(c.format));
  }
  // The last row is Front with YUV and its last request is the disabling one, so the final record
  // shows enabled false and result false. The IsFrameFormatEnabled query after it writes no
  // record.
  const auto records = run.Of("camera");
  EXPECT_EQ(records.back().fields, (nlohmann::json{{"op", "CameraDevice.SetFrameFormat"},
                                                   {"format", "YUV"},
                                                   {"enabled", false},
                                                   {"result", false}}));
}

TEST(CameraDevice, StopSwitchesTheTorchOffAndStartComesUpInNormalFocus) {
  TracedPlayer run;
  CameraDevice& camera = CameraDevice::Instance();
  ASSERT_TRUE(camera.Init(CameraDirection::Back));
  ASSERT_TRUE(camera.Start());
  ASSERT_TRUE(camera.SetFlashTorchMode(true));
  ASSERT_TRUE(camera.SetFocusMode(FocusMode::ContinuousAuto));
  // Torch and focus are both changed from their starting values first, so the checks below would
  // notice if either survived the restart.
  EXPECT_TRUE(camera.Stop());
  EXPECT_FALSE(camera.TorchOn());
  EXPECT_TRUE(camera.Start());
  // ContinuousAuto was active before the stop. Focus and torch settings are not restored, so a
  // caller who wants them has to request them again after each Start.
  EXPECT_EQ(camera.CurrentFocusMode(), FocusMode::Normal);
  EXPECT_FALSE(camera.TorchOn());
}

TEST(CameraDevice, RestartWithTheOtherCamera) {
  TracedPlayer run;
  CameraDevice& camera = CameraDevice::Instance();
  ASSERT_TRUE(camera.Init(CameraDirection::Back));
  ASSERT_TRUE(camera.Start());
  // The full sequence for changing cameras is Stop, Deinit, Init, Start. Init is refused while the
  // camera runs, so the Stop cannot be left out.
  EXPECT_TRUE(camera.Stop());
  EXPECT_TRUE(camera.Deinit());
  EXPECT_TRUE(camera.Init(CameraDirection::Front));
  EXPECT_TRUE(camera.Start());
  EXPECT_EQ(camera.ActiveDirection(), CameraDirection::Front);
  // Deinit of a started camera stops it first.
  EXPECT_TRUE(camera.Deinit());
  // The Deinit above was made on a running camera, yet both states are cleared by the one call.
  EXPECT_FALSE(camera.IsStarted());
  EXPECT_FALSE(camera.IsInitialized());
}

TEST(CameraDevice, EveryCallWritesATraceRecordWithArgumentsAndResult) {
  TracedPlayer run;
  CameraDevice& camera = CameraDevice::Instance();
  DeviceProfile p = DeviceProfile::Default();
  // With no front camera the first Init below is refused, which gives the trace a failed call to
  // record.
  p.front.present = false;
  CameraDevice::SetProfile(p);
  camera.Init(CameraDirection::Front);
  camera.Init(CameraDirection::Back);
  camera.Start();
  camera.SetFocusMode(FocusMode::ContinuousAuto);
  camera.SetFlashTorchMode(true);
  camera.SetFrameFormat(PIXEL_FORMAT::RGB888, true);
  camera.Stop();
  camera.Deinit();
  auto records = run.Of("camera");
  // Eight calls give eight records, so the refused Init is traced like the successful ones and the
  // indexes below follow the call order.
  ASSERT_EQ(records.size(), 8u);
  EXPECT_EQ(
      records[0].fields,
      (nlohmann::json{{"op", "CameraDevice.Init"}, {"direction", "Front"}, {"result", false}}));
  EXPECT_EQ(records[1].fields["result"], true);
  EXPECT_EQ(records[3].fields, (nlohmann::json{{"op", "CameraDevice.SetFocusMode"},
                                               {"mode", "ContinuousAuto"},
                                               {"result", true}}));
  EXPECT_EQ(
      records[4].fields,
      (nlohmann::json{{"op", "CameraDevice.SetFlashTorchMode"}, {"on", true}, {"result", true}}));
  EXPECT_EQ(records[5].fields, (nlohmann::json{{"op", "CameraDevice.SetFrameFormat"},
                                               {"format", "RGB888"},
                                               {"enabled", true},
                                               {"result", true}}));
  // Stop and Deinit are the seventh and eighth calls, hence indexes 6 and 7.
  EXPECT_EQ(run.CameraOps()[6], "CameraDevice.Stop");
  EXPECT_EQ(run.CameraOps()[7], "CameraDevice.Deinit");
}

TEST(CameraDevice, NamesOfValuesForLogLines) {
  EXPECT_STREQ(arkit::FocusModeName(FocusMode::Normal), "Normal");
  EXPECT_STREQ(arkit::FocusModeName(FocusMode::TriggerAuto), "TriggerAuto");
  EXPECT_STREQ(arkit::FocusModeName(FocusMode::ContinuousAuto), "ContinuousAuto");
  // A value without a name is written as its number, so a log line still shows what was passed.
  EXPECT_STREQ(arkit::FocusModeName(static_cast<FocusMode>(9)), "9");
  EXPECT_STREQ(arkit::CameraDirectionName(CameraDirection::Front), "Front");
  EXPECT_STREQ(arkit::PixelFormatName(PIXEL_FORMAT::RGB565), "RGB565");
  EXPECT_STREQ(arkit::PixelFormatName(PIXEL_FORMAT::GRAYSCALE), "GRAYSCALE");
  // No pixel format is named for 3, the same value that SetFrameFormat refuses above.
  EXPECT_STREQ(arkit::PixelFormatName(static_cast<PIXEL_FORMAT>(3)), "3");
}
