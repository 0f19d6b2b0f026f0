// The scene fields of the video surface and the target tracker: a scene file
// configures them, and a mistake in one is reported with its place.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ar/ar_components.h"
#include "ar/camera_options_applier.h"
#include "ar/video_target_tracker.h"
#include "platform/arkit/register_components.h"
#include "platform/arkit/scripted_tracking.h"
#include "platform/engine/core/engine_components.h"
#include "platform/engine/core/player.h"
#include "platform/engine/scene/scene_loader.h"
#include "platform/engine/scene/scene_types.h"
#include "video/gaze_video_starter.h"
#include "video/surface_rig.h"
#include "video/timed_overlay_sequence.h"
#include "video/video_components.h"

using engine::ComponentRegistry;
using engine::Player;
using engine::SceneError;
using engine::SceneLoader;
using viewer::TargetVideoSurface;

namespace {

// Each test below calls this first, so any one of them can run alone or in any order. In a full
// run the calls repeat within one process.
void RegisterAll() {
  engine::RegisterEngineComponents();
  arkit::RegisterComponents();
  viewer::RegisterVideoComponents();
  viewer::RegisterArComponents();
}

// The cast gives null for an empty reference as well as for a texture that is no Texture2D. Both
// come back as an empty string, so a missing icon fails a comparison instead of crashing the test.
std::string ResourcePathOf(const engine::Ref<engine::Texture>& t) {
  auto* t2 = dynamic_cast<engine::Texture2D*>(t.lock());
  return t2 ? t2->resourcePath() : "";
}

// A scene with one surface whose fields are given.
std::string SurfaceScene(const std::string& fields) {
  // The text in `fields` is pasted in unchecked, so the caller writes complete JSON members,
  // quotes included. With one object and one component, a field always sits under
  // /objects/0/components/0/fields, which the media kind test relies on.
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
  // Comparing whole vectors checks the order and the count along with the names, so adding,
  // renaming or moving a field fails here until the list is updated.
  EXPECT_EQ(names, (std::vector<std::string>{"videoPath", "playIconTexture", "loadingIconTexture",
                                             "errorIconTexture", "posterTexture", "playWhenFound",
                                             "mediaKind"}));
  EXPECT_TRUE(type->FindField("videoPath")->video) << "checked as a file under videos/";
  EXPECT_FALSE(type->FindField("posterTexture")->video);
  EXPECT_NE(ComponentRegistry::Instance().Find("VideoTargetTracker"), nullptr);
}

// Runs the whole road from project file to playback: the loader is installed in the player, level
// 0 is loaded, the fields are compared before any frame has run, and then frames are stepped to
// see the values take effect.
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
  // The icon plane is not among the registered fields, so the scene file cannot set it; it is
  // checked only after a first frame has run.
  EXPECT_TRUE(surface->iconPlane) << "found by its name";
  player.StepFrames(3);
  // The surface has to rest at ready (4) before the target is tracked. Nothing in this test calls
  // Play, so the change to playing (3) one frame later comes from tracking together with
  // playWhenFound.
  ASSERT_EQ(surface->PlaybackState(), 4);
  arkit::ScriptedTracking::Instance().SetStatus("Stones", arkit::TrackableStatus::Tracked);
  player.Step();
  EXPECT_EQ(surface->PlaybackState(), 3);
  // The width matches the 160x90 clip, which shows that the texture has taken the size of the
  // video.
  EXPECT_EQ(surface->videoTexture->width(), 160);
}

struct BadMediaKind {
  const char* name;
  // Raw JSON text, not a C++ value, which is why the string case carries its own escaped quotes.
  const char* value;
  // Names the case in test output (the raw bytes would include padding).
  friend void PrintTo(const BadMediaKind& c, std::ostream* os) { *os << c.name; }
};

class VideoComponentsBadMediaKind : public testing::TestWithParam<BadMediaKind> {};

TEST_P(VideoComponentsBadMediaKind, IsReportedWithItsPlace) {
  RegisterAll();
  Player player(surfacetest::Options(surfacetest::LongClipProject()));
  SceneLoader loader(engine::Project::Load(surfacetest::LongClipProject()));
  // A plain try block is used instead of EXPECT_THROW because the exception's file, pointer and
  // reason are examined afterwards.
  try {
    loader.LoadSceneText(SurfaceScene(std::string("\"mediaKind\": ") + GetParam().value),
                         "bad.json");
    // FAIL returns from the test, so a value that is wrongly accepted is reported here and the
    // check for leftover objects is not reached.
    FAIL() << "accepted media kind " << GetParam().value;
  } catch (const SceneError& e) {
    EXPECT_EQ(e.file(), "bad.json");
    EXPECT_EQ(e.pointer(), "/objects/0/components/0/fields/mediaKind");
    EXPECT_FALSE(e.reason().empty());
  }
  // The faulty field lies inside an object named Video. A rejected scene must leave nothing
  // behind, not even that enclosing object.
  EXPECT_TRUE(engine::GameObject::AllSceneObjects().empty());
}

// The tests use the kinds 0, 1 and 2, so 3 and -1 lie just past either end, while the third case
// has the wrong JSON type altogether.
INSTANTIATE_TEST_SUITE_P(Values, VideoComponentsBadMediaKind,
                         testing::Values(BadMediaKind{"Three", "3"}, BadMediaKind{"Negative", "-1"},
                                         BadMediaKind{"NotAnInteger", "\"both\""}),
                         [](const testing::TestParamInfo<BadMediaKind>& info) {
                           // The name becomes part of the test's name, where GoogleTest accepts
                           // only letters, digits and underscores.
                           return info.param.name;
                         });

TEST(VideoComponents, VideoPathOutsideTheVideosFolderIsRejected) {
  RegisterAll();
  Player player(surfacetest::Options(surfacetest::LongClipProject()));
  SceneLoader loader(engine::Project::Load(surfacetest::LongClipProject()));
  EXPECT_THROW(loader.LoadSceneText(SurfaceScene(R"("videoPath": "../project.json")"), "bad.json"),
               SceneError);
}

// Objects are referred to by name or by path, as in Captions/One, and the null between the two
// overlays is deliberate: it must load as an empty slot.
TEST(VideoComponents, SceneFileConfiguresTheExtrasAndTheirOperationsAreCallableByName) {
  RegisterAll();
  Player player(surfacetest::Options(surfacetest::LongClipProject()));
  SceneLoader loader(engine::Project::Load(surfacetest::LongClipProject()));
  loader.LoadSceneText(R"({"objects": [
      {"name": "Video", "components": [{"type": "TargetVideoSurface",
                                        "fields": {"videoPath": "long_160x90.mp4"}}]},
      {"name": "Other", "components": [{"type": "TargetVideoSurface",
                                        "fields": {"videoPath": "long_160x90.mp4"}}]},
      {"name": "Captions", "children": [{"name": "One", "active": false},
                                         {"name": "Two", "active": false}]},
      {"name": "App", "components": [
        {"type": "CameraOptionsApplier", "fields": {"flashOn": true, "focusMode": 2, "frameFormat": 4}},
        {"type": "GazeVideoStarter", "fields": {"dwellSeconds": 1.5, "gazeRayLength": 12}},
        {"type": "TimedOverlaySequence", "fields": {"overlays": ["Captions/One", null, "Captions/Two"],
                                                    "overlayDelays": [1, 2, 3],
                                                    "watchedVideo": "Video"}}]}]})",
                       "extras.json");
  auto* applier = engine::Object::FindObjectOfType<viewer::CameraOptionsApplier>();
  auto* gaze = engine::Object::FindObjectOfType<viewer::GazeVideoStarter>();
  auto* sequence = engine::Object::FindObjectOfType<viewer::TimedOverlaySequence>();
  ASSERT_TRUE(applier && gaze && sequence);
  EXPECT_TRUE(applier->flashOn);
  EXPECT_EQ(applier->focusMode, 2);
  EXPECT_EQ(applier->frameFormat, 4);
  EXPECT_FLOAT_EQ(gaze->dwellSeconds, 1.5f);
  EXPECT_FLOAT_EQ(gaze->gazeRayLength, 12.0f);
  // A size of 3 shows that the null kept its place. Dropping it would move Two to index 1 and pair
  // it with the delay 2 instead of 3.
  ASSERT_EQ(sequence->overlays.size(), 3u);
  EXPECT_EQ(sequence->overlays[0]->name(), "One");
  EXPECT_FALSE(sequence->overlays[1]);
  EXPECT_EQ(sequence->overlayDelays, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(sequence->watchedVideo->name(), "Video");

  // What a scene's user-interface events may call.
  const auto call = [](engine::Component& c, const char* method, engine::CallArgument arg = {}) {
    // A failed ASSERT here leaves only this lambda, and the test carries on after the call. The
    // kind is compared before invoking, so a method is not handed an argument of another kind; the
    // default argument serves methods without a parameter.
    const engine::MethodInfo* m = ComponentRegistry::Instance().TypeOf(c)->FindMethod(method);
    ASSERT_NE(m, nullptr) << method;
    ASSERT_EQ(m->parameter, arg.kind) << method;
    m->invoke(c, arg);
  };
  call(*applier, "ToggleFlash");
  EXPECT_FALSE(applier->flashOn);
  // Two was loaded inactive, so it is switched on first; otherwise the check after HideAllOverlays
  // would hold even if the call did nothing.
  sequence->overlays[2]->SetActive(true);
  call(*sequence, "HideAllOverlays");
  EXPECT_FALSE(sequence->overlays[2]->activeSelf());
  // The method registered as Video takes an object, here the surface component found on Other.
  // Both surfaces play the same clip, so the object's name is what tells them apart.
  engine::CallArgument other;
  other.kind = engine::CallArgKind::Object;
  other.objectValue = engine::GameObject::Find("Other")->GetComponent<TargetVideoSurface>();
  call(*sequence, "Video", other);
  EXPECT_EQ(sequence->watchedVideo->name(), "Other");
}
