// The kit's component types as the scene loader sees them.

#include <gtest/gtest.h>

#include "arkit/kit_support.h"
#include "platform/arkit/ar_manager.h"
#include "platform/arkit/camera_device.h"
#include "platform/arkit/register_components.h"
#include "platform/arkit/scripted_tracking.h"
#include "platform/engine/scene/scene_loader.h"
#include "platform/engine/scene/scene_types.h"

namespace {

// Checks the kit's components through the engine's registry and scene loader. One test compares
// the registered field names, another loads a scene from text and follows its values into the
// device profile, the AR manager and the tracking of one target. Both call RegisterComponents
// first, so neither relies on the other having run. The last test needs no registration, since it
// makes its object in code.
std::vector<std::string> FieldsOf(const char* type) {
  const engine::ComponentType* t = engine::ComponentRegistry::Instance().Find(type);
  std::vector<std::string> names;
  // A type that isn't registered gives an empty list, so the comparison fails with a readable
  // message instead of following a null pointer.
  if (t)
    for (const auto& f : t->fields) names.push_back(f.name);
  return names;
}

}  // namespace

TEST(RegisterComponents, RegistersTheKitTypesWithTheirFieldsInOrder) {
  arkit::RegisterComponents();
  EXPECT_NE(engine::ComponentRegistry::Instance().Find("ARMainBehaviour"), nullptr);
  EXPECT_EQ(FieldsOf("TrackableBehaviour"), (std::vector<std::string>{"trackableName"}));
  // The field inherited from TrackableBehaviour comes before the type's own. Comparing vectors
  // makes the order count.
  EXPECT_EQ(FieldsOf("ImageTargetBehaviour"),
            (std::vector<std::string>{"trackableName", "refuseExtendedTracking"}));
  EXPECT_EQ(FieldsOf("DeviceProfileBehaviour"),
            (std::vector<std::string>{"backCamera", "backCameraTorch", "backCameraFocusModes",
                                      "backCameraFrameFormats", "frontCamera", "frontCameraTorch",
                                      "frontCameraFocusModes", "frontCameraFrameFormats"}));
}

TEST(RegisterComponents, AKitSceneLoadsFromAFileAndRuns) {
  arkit::RegisterComponents();
  arkittest::TracedPlayer run;
  engine::SceneLoader loader{engine::Project()};
  loader.LoadSceneText(R"({"objects": [
      {"name": "Device", "components": [
        {"type": "DeviceProfileBehaviour", "fields": {"frontCamera": false}}]},
      {"name": "ARCamera", "components": [{"type": "ARMainBehaviour"}]},
      {"name": "StonesTarget", "components": [
        {"type": "ImageTargetBehaviour",
         "fields": {"trackableName": "stones", "refuseExtendedTracking": true}}]}
    ]})",
                       "kit.json");
  auto* target = engine::Object::FindObjectOfType<arkit::ImageTargetBehaviour>();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->TrackableName(), "stones");
  EXPECT_FALSE(target->ImageTarget()->StartExtendedTracking());
  // The component makes the profile in Awake, so this also shows that the loader fills in the
  // fields before that.
  EXPECT_FALSE(arkit::CameraDevice::Profile().front.present);
  ASSERT_NE(arkit::ARManager::Instance().ARCamera(), nullptr);
  EXPECT_EQ(arkit::ARManager::Instance().ARCamera()->name(), "ARCamera");
  // The target is known by its trackableName, "stones", not by its object's name, "StonesTarget".
  EXPECT_TRUE(arkit::ScriptedTracking::Instance().HasTarget("stones"));
  arkit::ScriptedTracking::Instance().SetStatus("stones", arkit::TrackableStatus::Tracked);
  // The scripted status reaches the behaviour in the tracking update of this step.
  run.Step();
  EXPECT_EQ(target->CurrentStatus(), arkit::TrackableStatus::Tracked);
}

TEST(ARManager, NoArCameraWithoutAMainArBehaviour) {
  arkittest::TracedPlayer run;
  EXPECT_EQ(arkit::ARManager::Instance().ARCamera(), nullptr);
  // An unusual object name shows that the manager finds the behaviour by its type, not by the name
  // "ARCamera".
  arkit::ARMainBehaviour* kit = arkittest::MakeKit("Camera rig");
  EXPECT_EQ(arkit::ARManager::Instance().ARCamera(), kit);
}
