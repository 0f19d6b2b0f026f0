// Device profiles: the JSON form, the project's file and the scene component.

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "arkit/kit_support.h"
#include "platform/arkit/camera_device.h"
#include "platform/arkit/device_profile.h"
#include "platform/arkit/device_profile_behaviour.h"
#include "platform/engine/render/frame_renderer.h"

using arkit::CameraDevice;
using arkit::CameraDirection;
using arkit::DeviceProfile;
using arkit::DeviceProfileError;
using arkit::FocusMode;
using arkittest::TracedPlayer;

namespace {

// Takes device profiles from three sources, JSON text, a project's file and a scene component, and
// checks each against the profile or error it must give. The parse tests call DeviceProfile
// directly and need no player. The others build a TracedPlayer and read the current profile
// through CameraDevice, which belongs to that run. A project's file must be written before its
// player is built, because the profile is already in force when the constructor returns. Component
// fields are filled in between BeginBatch and EndBatch, so that the component sees them when it
// wakes.
std::string ErrorOf(const std::string& text) {
  try {
    // Only DeviceProfileError is caught; another exception type leaves the helper and fails the
    // calling test.
    DeviceProfile::Parse(text, "phone.json");
  } catch (const DeviceProfileError& e) {
    return e.what();
  }
  // A text that parses gives an empty string. No expected message can be found in it, so a case
  // that wrongly parses fails its check.
  return "";
}

// A folder of this test process, removed at the end of the test.
class ScratchDir {
 public:
  // The process id keeps test processes that run side by side apart. Within one process the name
  // must differ between folders alive at the same time, since a second one of the same name would
  // empty the first.
  explicit ScratchDir(const std::string& name)
      : path_(std::filesystem::path(::testing::TempDir()) /
              ("arkit-" + std::to_string(getpid()) + "-" + name)) {
    // Clears what an earlier process with the same id may have left behind, so a stale profile
    // can't be read.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // The overload with an error code doesn't throw. An exception leaving a destructor would end
    // the whole test process, so a failed removal is ignored.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  // Options of a Player whose project is this folder.
  engine::PlayerOptions AsProject() const {
    // Only the project path is set; the other options keep their defaults.
    engine::PlayerOptions options;
    options.projectPath = path_.string();
    return options;
  }
  void Write(const std::string& file, const std::string& text) const {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and a
    // player built next reads the full text.
    std::ofstream(path_ / file) << text;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace

TEST(DeviceProfile, DefaultHasBackWithTorchAndFrontWithoutTorchOrContinuousFocus) {
  const DeviceProfile p = DeviceProfile::Default();
  EXPECT_TRUE(p.back.present);
  EXPECT_TRUE(p.back.torch);
  EXPECT_TRUE(p.back.Accepts(FocusMode::Normal));
  EXPECT_TRUE(p.back.Accepts(FocusMode::TriggerAuto));
  EXPECT_TRUE(p.back.Accepts(FocusMode::ContinuousAuto));
  EXPECT_TRUE(p.front.present);
  EXPECT_FALSE(p.front.torch);
  EXPECT_TRUE(p.front.Accepts(FocusMode::TriggerAuto));
  EXPECT_FALSE(p.front.Accepts(FocusMode::ContinuousAuto));
  EXPECT_EQ(p.back.frameFormats, arkit::kAllPixelFormats);
  EXPECT_EQ(p.front.frameFormats, arkit::kAllPixelFormats);
}

TEST(DeviceProfile, ReadsCamerasTorchesAndFocusModesByNameOrNumber) {
  // Mixes both spellings on purpose: "normal" matches without regard to case, and 2 is
  // ContinuousAuto. TriggerAuto, number 1, is in neither and must be refused.
  const DeviceProfile p = DeviceProfile::Parse(
      R"({"back": {"torch": false, "focusModes": ["normal", 2]}, "front": null})", "phone.json");
  EXPECT_TRUE(p.back.present);
  EXPECT_FALSE(p.back.torch);
  EXPECT_TRUE(p.back.Accepts(FocusMode::Normal));
  EXPECT_FALSE(p.back.Accepts(FocusMode::TriggerAuto));
  EXPECT_TRUE(p.back.Accepts(FocusMode::ContinuousAuto));
  // An explicit null means that the device has no such camera.
  EXPECT_FALSE(p.front.present);
  EXPECT_EQ(p.Resolve(CameraDirection::Default), CameraDirection::Back);
  EXPECT_EQ(p.back.frameFormats, arkit::kAllPixelFormats) << "left out: every known format";
}

TEST(DeviceProfile, ReadsFrameFormatsByNameOrNumber) {
  const DeviceProfile p = DeviceProfile::Parse(
      R"({"back": {"torch": true, "focusModes": [], "frameFormats": ["rgb888", 4, "YUV"]},
          "front": {"torch": false, "focusModes": [], "frameFormats": []}})",
      "phone.json");
  using arkit::PIXEL_FORMAT;
  // The formats are bits of one mask: "rgb888" is 2, the number 4 is GRAYSCALE and "YUV" is 8,
  // together 14. RGB565 is bit 1 and so isn't listed.
  EXPECT_EQ(p.back.frameFormats, 2 | 4 | 8);
  EXPECT_TRUE(p.back.Lists(PIXEL_FORMAT::GRAYSCALE));
  EXPECT_FALSE(p.back.Lists(PIXEL_FORMAT::RGB565));
  EXPECT_FALSE(p.back.Lists(PIXEL_FORMAT::UNKNOWN_FORMAT));
  // An empty array isn't the same as a missing key: it lists no format, while leaving the key out
  // lists all of them.
  EXPECT_EQ(p.front.frameFormats, 0);
}

TEST(DeviceProfile, ErrorsNameTheFilePlaceAndReason) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Errors about content give a path of dotted keys with array indexes from 0; errors in the JSON
  // itself give line and column from 1. In the 5e511 case the number starts at the 17th character
  // of the second line. 4294967296 is 2^32, which cut to 32 bits would become 0, the number of
  // Normal, so the range must be checked before the value is narrowed.
  const Case cases[] = {
      {"[]", "phone.json: top level: expected an object"},
      {R"({"side": {}})", "phone.json: side: unknown key"},
      {R"({"back": 1})", "phone.json: back: expected an object or null"},
      {R"({"back": {"focusModes": []}})", "phone.json: back: missing \"torch\""},
      {R"({"back": {"torch": 1, "focusModes": []}})",
       "phone.json: back.torch: expected true or false"},
      {R"({"front": {"torch": true}})", "phone.json: front: missing \"focusModes\""},
      {R"({"front": {"torch": true, "focusModes": ["Normal", "Macro"]}})",
       "phone.json: front.focusModes[1]: unknown focus mode \"Macro\""},
      {R"({"front": {"torch": true, "focusModes": [5]}})",
       "phone.json: front.focusModes[0]: unknown focus mode 5"},
      {R"({"front": {"torch": true, "focusModes": [], "zoom": 2}})",
       "phone.json: front.zoom: unknown key"},
      {R"({"back": {"torch": true, "focusModes": [], "frameFormats": "RGB565"}})",
       "phone.json: back.frameFormats: expected an array"},
      {R"({"back": {"torch": true, "focusModes": [], "frameFormats": ["RGB565", 3]}})",
       "phone.json: back.frameFormats[1]: unknown pixel format 3"},
      {R"({"back": {"torch": true, "focusModes": [], "frameFormats": [0]}})",
       "phone.json: back.frameFormats[0]: unknown pixel format 0"},
      {R"({"back": {"torch": true, "focusModes": [], "frameFormats": [true]}})",
       "phone.json: back.frameFormats[0]: expected a pixel format name or number"},
      {"{\n  \"back\": {\n    \"torch\": tru }", "phone.json: line 3, column"},
      {"{\"front\": {\"torch\": true,\n \"focusModes\": [5e511]}}",
       "phone.json: line 2, column 17: the number 5e511 is beyond the range of a double"},
      {R"({"background": [1, 0]})", "phone.json: background: expected [red, green, blue]"},
      {R"({"background": "grey"})", "phone.json: background: expected [red, green, blue]"},
      {R"({"background": [0, 1.5, 0]})",
       "phone.json: background[1]: expected a number from 0 to 1"},
      {R"({"background": [0, 0, "1"]})",
       "phone.json: background[2]: expected a number from 0 to 1"},
      // A whole number past int that would wrap into the accepted modes.
      {R"({"front": {"torch": true, "focusModes": [4294967296]}})",
       "phone.json: front.focusModes[0]: unknown focus mode 4294967296"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.text);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\n gave: " << error;
  }
}

TEST(DeviceProfile, MissingFileIsAnError) {
  // Asking for a file by path makes its absence an error; a player without a project simply gets
  // the default profile.
  EXPECT_THROW(DeviceProfile::LoadFile("/nonexistent/device-profile.json"), DeviceProfileError);
}

TEST(DeviceProfile, AProjectFileSetsTheProfileOfItsPlayer) {
  ScratchDir project("no-front");
  project.Write(arkit::kProjectDeviceProfileFile,
                R"({"back": {"torch": false, "focusModes": ["Normal"]}})");
  TracedPlayer run(project.AsProject());
  CameraDevice& camera = CameraDevice::Instance();
  // The file leaves "front" out altogether, which counts as no front camera, so starting it up
  // must fail.
  EXPECT_FALSE(camera.Init(CameraDirection::Front));
  // These two are assertions because the refusals below say something about the profile only if
  // the camera is really running.
  ASSERT_TRUE(camera.Init(CameraDirection::Back));
  ASSERT_TRUE(camera.Start());
  EXPECT_FALSE(camera.SetFlashTorchMode(true));
  EXPECT_FALSE(camera.SetFocusMode(FocusMode::TriggerAuto));
}

TEST(DeviceProfile, TheBackgroundColourIsThePicturesCameraBackground) {
  ScratchDir project("background");
  project.Write(arkit::kProjectDeviceProfileFile,
                R"({"back": {"torch": true, "focusModes": [0]}, "background": [1, 0.5, 0]})");
  TracedPlayer run(project.AsProject());
  EXPECT_EQ(CameraDevice::Profile().background, engine::Color(1, 0.5f, 0));
  std::string error;
  // The test puts nothing into the scene, so the corner pixel can show only the background.
  const std::optional<engine::Picture> picture = engine::FrameRenderer::Current().Render(&error);
  ASSERT_TRUE(picture) << error;
  const engine::Color corner = picture->PixelAt(0, 0);
  // The tolerance is about five steps of an 8-bit channel, room enough for the rounding of a value
  // such as 0.5.
  EXPECT_NEAR(corner.r, 1.0f, 0.02f);
  EXPECT_NEAR(corner.g, 0.5f, 0.02f);
  EXPECT_NEAR(corner.b, 0.0f, 0.02f);
  // A profile set later replaces it; left out, the renderer's default stays.
  CameraDevice::SetProfile(DeviceProfile::Default());
  // Compared with fresh settings instead of a fixed colour, so the check still holds if the
  // renderer's default changes.
  EXPECT_EQ(engine::FrameRenderer::Current().settings().background,
            engine::FrameSettings{}.background);
}

TEST(DeviceProfile, ABadProjectFileIsLoggedAndTheDefaultIsUsed) {
  // One text is valid JSON with a value of the wrong type, the other has a number too large for a
  // double. Column 41 is where 1e400 begins.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"back": {"torch": "yes", "focusModes": []}})",
       "device-profile.json: back.torch: expected true or false"},
      {R"({"back": {"torch": true, "focusModes": [1e400]}})",
       "device-profile.json: line 1, column 41: the number 1e400 is beyond the range of a double"},
  };
  for (const auto& [text, message] : cases) {
    // Both locals are made anew in each round. The player is destroyed before the folder, so the
    // folder outlives the run that uses it, and the name can be used again in the next round.
    ScratchDir project("bad");
    project.Write(arkit::kProjectDeviceProfileFile, text);
    TracedPlayer run(project.AsProject());
    // Both texts leave the front camera out while the default has one, so a partly applied file
    // would show up here.
    EXPECT_EQ(CameraDevice::Profile(), DeviceProfile::Default());
    ASSERT_FALSE(run.player().log().empty());
    const auto& entry = run.player().log().back();
    EXPECT_EQ(entry.level, engine::LogLevel::Error);
    EXPECT_NE(entry.text.find(message), std::string::npos) << entry.text;
  }
}

TEST(DeviceProfileBehaviour, SetsTheProfileInAwake) {
  TracedPlayer run;
  auto* go = engine::GameObject::Create("device");
  // Holds back the component's Awake until EndBatch. Without the batch the fields would be set
  // after the profile had been made from their defaults.
  run.player().BeginBatch();
  auto* b = go->AddComponent<arkit::DeviceProfileBehaviour>();
  b->frontCamera = false;
  b->backCameraTorch = false;
  // The component takes plain numbers: 0 is Normal and 2 is ContinuousAuto, which leaves
  // TriggerAuto out.
  b->backCameraFocusModes = {0, 2};
  b->backCameraFrameFormats = {1, 16};
  run.player().EndBatch();
  const DeviceProfile& p = CameraDevice::Profile();
  EXPECT_FALSE(p.front.present);
  EXPECT_FALSE(p.back.torch);
  EXPECT_FALSE(p.back.Accepts(FocusMode::TriggerAuto));
  EXPECT_TRUE(p.back.Accepts(FocusMode::ContinuousAuto));
  // The list {1, 16} is joined into one mask, 17, which stands for RGB565 and RGBA8888.
  EXPECT_EQ(p.back.frameFormats, 1 | 16);
  EXPECT_TRUE(run.player().log().empty());
}

TEST(DeviceProfileBehaviour, DefaultFieldsGiveTheDefaultProfile) {
  TracedPlayer run;
  // No batch is needed, as the fields keep their defaults.
  auto* b = engine::GameObject::Create("device")->AddComponent<arkit::DeviceProfileBehaviour>();
  // First the conversion by itself, then the profile that is in force for the run.
  EXPECT_EQ(b->ToProfile(), DeviceProfile::Default());
  EXPECT_EQ(CameraDevice::Profile(), DeviceProfile::Default());
}

TEST(DeviceProfileBehaviour, UnknownFocusModeOrFrameFormatIsReportedAndIgnored) {
  TracedPlayer run;
  auto* go = engine::GameObject::Create("device");
  run.player().BeginBatch();
  auto* b = go->AddComponent<arkit::DeviceProfileBehaviour>();
  // 4 lies past the last focus mode, 2. Only that entry is dropped and the 1 beside it still
  // counts, unlike in a project's file, where one bad entry rejects the whole profile.
  b->frontCameraFocusModes = {1, 4};
  // 3 is 1 | 2, so joining it unchecked would quietly add RGB565 and RGB888.
  b->backCameraFrameFormats = {3, 8};
  run.player().EndBatch();
  EXPECT_TRUE(CameraDevice::Profile().front.Accepts(FocusMode::TriggerAuto));
  EXPECT_FALSE(CameraDevice::Profile().front.Accepts(FocusMode::Normal));
  EXPECT_EQ(CameraDevice::Profile().back.frameFormats, 8) << "3 is not one format";
  // One entry for each bad value. They are matched by position below, so the order in which the
  // component goes through its lists, front focus modes before back frame formats, is part of what
  // is tested.
  ASSERT_EQ(run.player().log().size(), 2u);
  EXPECT_EQ(run.player().log()[0].text,
            "device: DeviceProfileBehaviour.frontCameraFocusModes[1]: unknown focus mode 4 "
            "(0 Normal, 1 TriggerAuto, 2 ContinuousAuto); ignored");
  EXPECT_EQ(run.player().log()[1].text,
            "device: DeviceProfileBehaviour.backCameraFrameFormats[0]: unknown pixel format 3 "
            "(1 RGB565, 2 RGB888, 4 GRAYSCALE, 8 YUV, 16 RGBA8888); ignored");
}

TEST(DeviceProfile, AProjectFileLinkedFromOutsideTheFolderIsRefused) {
  ScratchDir outside("outside");
  // A valid profile that differs from the default in its torch, so following the link would be
  // noticed.
  outside.Write("profile.json", R"({"back": {"torch": false, "focusModes": []}})");
  ScratchDir project("linked");
  // The link's own path lies inside the project folder; only its target is outside. A check of the
  // path alone, without resolving the link, would let it through.
  std::filesystem::create_symlink(outside.path() / "profile.json",
                                  project.path() / arkit::kProjectDeviceProfileFile);
  TracedPlayer run(project.AsProject());
  EXPECT_EQ(CameraDevice::Profile(), DeviceProfile::Default());
  ASSERT_FALSE(run.player().log().empty());
  EXPECT_NE(run.player().log().back().text.find("not a file inside the project folder"),
            std::string::npos);
}
