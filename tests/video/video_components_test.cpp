// The scene fields of the video surface and the target tracker: a scene file
// configures them, and a mistake in one is reported with its place.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ar/ar_components.h"
#include "ar/video_target_tracker.h"
#include "platform/arkit/register_components.h"
#include "platform/arkit/scripted_tracking.h"
#include "platform/engine/core/engine_components.h"
#include "platform/engine/core/player.h"
#include "platform/engine/scene/scene_loader.h"
#include "platform/engine/scene/scene_types.h"
#include "video/surface_rig.h"
#include "video/video_components.h"

using engine::ComponentRegistry;
using engine::Player;
using engine::SceneError;
using engine::SceneLoader;
using viewer::TargetVideoSurface;

namespace {

void RegisterAll() {
  engine::RegisterEngineComponents();
  arkit::RegisterComponents();
  viewer::RegisterVideoComponents();
  viewer::RegisterArComponents();
}

std::string ResourcePathOf(const engine::Ref<engine::Texture>& t) {
  auto* t2 = dynamic_cast<engine::Texture2D*>(t.lock());
  return t2 ? t2->resourcePath() : "";
}

// A scene with one surface whose fields are given.
std::string SurfaceScene(const std::string& fields) {
  return R"({"objects": [{"name": "Video", "components": [{"type": "TargetVideoSurface", "fields": {)" +
         fields + "}}]}]}";
}

}  // namespace

TEST(VideoComponents, RegistersTheSurfaceFieldsInOrder) {
  RegisterAll();
  const engine::ComponentType* type = ComponentRegistry::Instance().Find("TargetVideoSurface");
  ASSERT_NE(type, nullptr);
  std::vector<std::string> names;
  for (const engine::FieldInfo& f : type->fields) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"videoPath", "playIconTexture", "loadingIconTexture",
                                             "errorIconTexture", "posterTexture", "playWhenFound",
                                             "mediaKind"}));
  EXPECT_TRUE(type->FindField("videoPath")->video) << "checked as a file under videos/";
  EXPECT_FALSE(type->FindField("posterTexture")->video);
  EXPECT_NE(ComponentRegistry::Instance().Find("VideoTargetTracker"), nullptr);
}

TEST(VideoComponents, SceneFileConfiguresSurfaceAndTracker) {
  RegisterAll();
  Player player(surfacetest::Options(surfacetest::LongClipProject()));
  SceneLoader loader(engine::Project::Load(surfacetest::LongClipProject()));
  loader.Install(player);
  player.LoadLevelNow(0);

  auto* surface = engine::Object::FindObjectOfType<TargetVideoSurface>();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->videoPath, "long_160x90.mp4");
  EXPECT_EQ(ResourcePathOf(surface->playIconTexture), "icons/play");
  EXPECT_EQ(ResourcePathOf(surface->loadingIconTexture), "icons/loading");
  EXPECT_EQ(ResourcePathOf(surface->errorIconTexture), "icons/error");
  EXPECT_EQ(ResourcePathOf(surface->PosterTexture()), "textures/poster");
  EXPECT_TRUE(surface->PlayWhenFound());
  EXPECT_EQ(surface->MediaKind(), 0);
  ASSERT_NE(engine::Object::FindObjectOfType<viewer::VideoTargetTracker>(), nullptr);

  player.Step();
  EXPECT_TRUE(surface->iconPlane) << "found by its name";
  player.StepFrames(3);
  ASSERT_EQ(surface->PlaybackState(), 4);
  arkit::ScriptedTracking::Instance().SetStatus("Stones", arkit::TrackableStatus::Tracked);
  player.Step();
  EXPECT_EQ(surface->PlaybackState(), 3);
  EXPECT_EQ(surface->videoTexture->width(), 160);
}

struct BadMediaKind {
  const char* name;
  const char* value;
  // Names the case in test output (the raw bytes would include padding).
  friend void PrintTo(const BadMediaKind& c, std::ostream* os) { *os << c.name; }
};

class VideoComponentsBadMediaKind : public testing::TestWithParam<BadMediaKind> {};

TEST_P(VideoComponentsBadMediaKind, IsReportedWithItsPlace) {
  RegisterAll();
  Player player(surfacetest::Options(surfacetest::LongClipProject()));
  SceneLoader loader(engine::Project::Load(surfacetest::LongClipProject()));
  try {
    loader.LoadSceneText(SurfaceScene(std::string("\"mediaKind\": ") + GetParam().value),
                         "bad.json");
    FAIL() << "accepted media kind " << GetParam().value;
  } catch (const SceneError& e) {
    EXPECT_EQ(e.file(), "bad.json");
    EXPECT_EQ(e.pointer(), "/objects/0/components/0/fields/mediaKind");
    EXPECT_FALSE(e.reason().empty());
  }
  EXPECT_TRUE(engine::GameObject::AllSceneObjects().empty());
}

INSTANTIATE_TEST_SUITE_P(Values, VideoComponentsBadMediaKind,
                         testing::Values(BadMediaKind{"Three", "3"}, BadMediaKind{"Negative", "-1"},
                                         BadMediaKind{"NotAnInteger", "\"both\""}),
                         [](const testing::TestParamInfo<BadMediaKind>& info) {
                           return info.param.name;
                         });

TEST(VideoComponents, VideoPathOutsideTheVideosFolderIsRejected) {
  RegisterAll();
  Player player(surfacetest::Options(surfacetest::LongClipProject()));
  SceneLoader loader(engine::Project::Load(surfacetest::LongClipProject()));
  EXPECT_THROW(loader.LoadSceneText(SurfaceScene(R"("videoPath": "../project.json")"), "bad.json"),
               SceneError);
}
