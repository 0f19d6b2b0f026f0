// The gaze starter: the dwell clock against a ray from the tagged camera, the
// play request and its repetition, the name fragment, the ray's length, and
// what it does without a camera or a video surface.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/physics/collider.h"
#include "video/gaze_video_starter.h"
#include "video/surface_rig.h"

namespace viewer {
namespace {

using engine::GameObject;
using engine::Vector3;
using surfacetest::SurfaceRig;

constexpr double kFrame = 0.25;                              // exact, so the dwell is too
constexpr const char* kLandscape = "landscape_640x360.mp4";  // 3.0 s

struct PlayRequest {
  double time;
  int player;
  bool fullScreen;
  float seek;
  bool result;
};

// A camera tagged for the gaze at the origin, looking along +z, the starter,
// and video quads (unit boxes) placed around it.
class GazeScene {
 public:
  explicit GazeScene(bool tagCamera = true) : player(Options()) {
    player.SetTraceSink([this](const engine::TraceRecord& r) {
      if (r.kind != "video" || r.fields.value("op", "") != "Play") return;
      requests.push_back({r.time, r.fields.value("id", 0), r.fields.value("fullScreen", true),
                          r.fields.value("seekPosition", -1.0f), r.fields.value("result", false)});
    });
    eye = GameObject::Create("ARCamera");
    if (tagCamera) eye->set_tag(GazeVideoStarter::kCameraTag);
    starter = GameObject::Create("Gaze")->AddComponent<GazeVideoStarter>();
  }

  SurfaceRig AddVideo(const std::string& name, Vector3 position) {
    SurfaceRig rig = surfacetest::MakeSurface({.videoPath = kLandscape});
    rig.quad->set_name(name);
    rig.quad->transform()->set_position(position);
    return rig;
  }
  // Turns the camera (Euler degrees) from the next frame on.
  void Look(Vector3 euler) { eye->transform()->set_eulerAngles(euler); }
  // Runs the frames up to and including the one at `seconds`.
  void RunUntil(double seconds) {
    while (player.time() < seconds - 1e-9) player.Step();
  }
  std::vector<PlayRequest> RequestsOf(const SurfaceRig& rig) const {
    std::vector<PlayRequest> out;
    for (const PlayRequest& r : requests)
      if (r.player == rig.Player().id()) out.push_back(r);
    return out;
  }

  // Declared before the player: its tear-down still writes records.
  std::vector<PlayRequest> requests;
  engine::Player player;
  GameObject* eye = nullptr;
  GazeVideoStarter* starter = nullptr;

 private:
  static engine::PlayerOptions Options() {
    engine::PlayerOptions o = surfacetest::Options(surfacetest::ClipsProject());
    o.frameTime = kFrame;
    return o;
  }
};

const Vector3 kAhead{0, 0, 0};
const Vector3 kBehind{0, 180, 0};
const Vector3 kUp{-90, 0, 0};

}  // namespace

TEST(GazeVideoStarter, DwellIsReachedAtExactlyTwoSecondsThenRepeatsWhileNotPlaying) {
  GazeScene scene;
  SurfaceRig video = scene.AddVideo("VideoQuad", {0, 0, 3});
  scene.RunUntil(1.75);
  EXPECT_TRUE(scene.requests.empty()) << "not before the dwell";
  EXPECT_EQ(scene.starter->gazedVideo, video.surface);

  scene.RunUntil(2.0);
  ASSERT_EQ(scene.requests.size(), 1u);
  EXPECT_DOUBLE_EQ(scene.requests[0].time, 2.0);
  EXPECT_FALSE(scene.requests[0].fullScreen);
  EXPECT_FLOAT_EQ(scene.requests[0].seek, 0.0f);
  EXPECT_TRUE(scene.requests[0].result);

  // While the surface records playing, the gaze does nothing more; the clip
  // (3 s) ends with the gaze still on it and is restarted from 0 at once.
  ASSERT_TRUE(surfacetest::StepUntil(
      scene.player, [&] { return video.surface->PlaybackState() == 0; }, 40));
  const double endedAt = scene.player.time();
  EXPECT_EQ(scene.requests.size(), 1u);
  scene.player.Step();
  ASSERT_EQ(scene.requests.size(), 2u);
  EXPECT_DOUBLE_EQ(scene.requests[1].time, endedAt + kFrame);
  EXPECT_FLOAT_EQ(scene.requests[1].seek, 0.0f);

  // Paused by the user (a tap) while the gaze rests: restarted as soon as the
  // recorded status leaves 3.
  ASSERT_TRUE(
      surfacetest::StepUntil(scene.player, [&] { return video.surface->PlaybackState() == 3; }));
  scene.player.StepFrames(2);
  video.Player().Pause();
  const double pausedAt = scene.player.time();
  scene.player.StepFrames(2);
  ASSERT_EQ(scene.requests.size(), 3u);
  EXPECT_LE(scene.requests[2].time, pausedAt + 2 * kFrame);
  EXPECT_FLOAT_EQ(scene.requests[2].seek, 0.0f);
}

TEST(GazeVideoStarter, LookingAwayRestartsTheCount) {
  GazeScene scene;
  SurfaceRig video = scene.AddVideo("VideoQuad", {0, 0, 3});
  scene.RunUntil(1.75);  // on it from 0 to 1.75
  scene.Look(kUp);       // away at 2.0: the clock restarts there
  scene.player.Step();
  scene.Look(kAhead);  // back from 2.25
  scene.RunUntil(3.75);
  EXPECT_TRUE(scene.requests.empty());
  scene.player.Step();
  ASSERT_EQ(scene.RequestsOf(video).size(), 1u);
  EXPECT_DOUBLE_EQ(scene.requests[0].time, 4.0);
}

TEST(GazeVideoStarter, MovingStraightToAnotherVideoKeepsTheClock) {
  GazeScene scene;
  SurfaceRig first = scene.AddVideo("VideoQuad", {0, 0, 3});
  SurfaceRig second = scene.AddVideo("VideoQuad", {0, 0, -3});
  scene.RunUntil(1.5);  // 1.5 s on the first
  scene.Look(kBehind);
  scene.RunUntil(1.75);
  EXPECT_TRUE(scene.requests.empty());
  scene.RunUntil(2.0);
  EXPECT_TRUE(scene.RequestsOf(first).empty());
  ASSERT_EQ(scene.RequestsOf(second).size(), 1u);
  EXPECT_DOUBLE_EQ(scene.RequestsOf(second)[0].time, 2.0);
}

TEST(GazeVideoStarter, AMatchingColliderWithoutAVideoRunsTheClockAndPlaysNothing) {
  GazeScene scene;
  scene.AddVideo("VideoQuad", {0, 0, 3});
  GameObject* frame = GameObject::Create("VideoFrame");
  frame->AddComponent<engine::BoxCollider>();
  frame->transform()->set_position({0, 0, -3});
  scene.RunUntil(1.5);
  scene.Look(kBehind);  // the latest matching hit has no surface: none is gazed at
  scene.RunUntil(5.0);
  EXPECT_EQ(scene.starter->gazedVideo, nullptr);
  EXPECT_TRUE(scene.requests.empty());
}

TEST(GazeVideoStarter, WithoutATaggedCameraNothingHappens) {
  GazeScene scene(/*tagCamera=*/false);
  scene.AddVideo("VideoQuad", {0, 0, 3});
  scene.RunUntil(5.0);
  EXPECT_EQ(scene.starter->gazeCamera, nullptr);
  EXPECT_TRUE(scene.requests.empty());
}

namespace {
struct SightCase {
  const char* name;
  const char* objectName;
  float distance;  // of the quad's centre; its near face is 0.5 closer
  float rayLength;
  bool blocked;  // a collider that does not match stands in front
  bool played;
};
void PrintTo(const SightCase& c, std::ostream* os) {
  *os << c.name;
}
class GazeSight : public testing::TestWithParam<SightCase> {};
}  // namespace

TEST_P(GazeSight, OnlyTheFirstColliderWithinTheRayWhoseNameMatchesCounts) {
  const SightCase& c = GetParam();
  GazeScene scene;
  scene.starter->gazeRayLength = c.rayLength;
  scene.AddVideo(c.objectName, {0, 0, c.distance});
  if (c.blocked) {
    GameObject* glass = GameObject::Create("Glass");
    glass->AddComponent<engine::BoxCollider>()->size = {1, 1, 0.1f};
    glass->transform()->set_position({0, 0, 1});
  }
  scene.RunUntil(4.0);
  EXPECT_EQ(!scene.requests.empty(), c.played);
}

INSTANTIATE_TEST_SUITE_P(
    Sights, GazeSight,
    testing::Values(SightCase{"NearMatch", "VideoQuad", 3, 5, false, true},
                    SightCase{"FragmentInsideTheName", "StonesVideoQuad", 3, 5, false, true},
                    SightCase{"CaseMatters", "videoquad", 3, 5, false, false},
                    SightCase{"BeyondTheRay", "VideoQuad", 8, 5, false, false},
                    SightCase{"WithinALongerRay", "VideoQuad", 8, 10, false, true},
                    SightCase{"BlockedByAnotherCollider", "VideoQuad", 3, 5, true, false}),
    [](const testing::TestParamInfo<SightCase>& info) { return std::string(info.param.name); });

}  // namespace viewer
