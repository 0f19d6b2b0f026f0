// Loading scene files: fields before Awake, references, transforms, active
// flags, engine components, prefabs and level loading.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene_probe.h"
#include "platform/engine/core/application.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/core/player.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/resources/resources.h"
#include "platform/engine/scene/scene_loader.h"
#include "platform/engine/core/transform.h"

using engine::GameObject;
using engine::Player;
using engine::SceneLoader;
using enginetest::SceneProbe;

namespace {

// Gives each test its own player and a loader on the basic project. The two are not connected
// here: a test that loads levels through the player calls Install first, the others call the
// loader directly.
class SceneFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before any load, since scene files name the component type by its registered
    // string.
    SceneProbe::Register();
    // The journal is static and outlives a test, so lines from an earlier one would upset the
    // counts.
    SceneProbe::Journal().clear();
    engine::PlayerOptions options;
    options.projectPath = enginetest::FixturePath("basic");
    player_ = std::make_unique<Player>(options);
    loader_ = std::make_unique<SceneLoader>(engine::Project::Load(options.projectPath));
  }
  // Left to themselves the members would go in reverse order of declaration, the loader before the
  // player. The reset ends the player first, while a loader it was given by Install still exists.
  void TearDown() override { player_.reset(); }

  // Walks the scene's objects and their probes and returns the first with this label, or null if
  // none has it. Tests that use the result check it first where a miss is plausible.
  SceneProbe* Probe(const std::string& label) {
    for (GameObject* go : GameObject::AllSceneObjects())
      for (SceneProbe* p : go->GetComponents<SceneProbe>())
        if (p->label == label) return p;
    return nullptr;
  }
  // Matches whole lines, so "second.Start" does not count "second.Awake". A message that never ran
  // gives 0.
  int Count(const std::string& line) const {
    const auto& j = SceneProbe::Journal();
    return static_cast<int>(std::count(j.begin(), j.end(), line));
  }

  std::unique_ptr<Player> player_;
  std::unique_ptr<SceneLoader> loader_;
};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

TEST_F(SceneFile, FieldsAndReferencesAreSetBeforeAwake) {
  loader_->LoadScene("scenes/main.json");
  SceneProbe* controller = Probe("controller");
  ASSERT_NE(controller, nullptr);
  // The string was built inside Awake, so it proves what was set by then. The field checks that
  // follow would also pass if the loader filled the fields in later.
  EXPECT_EQ(controller->seenInAwake,
            "count=3 target=Quad peer=probe2 poster=poster items=2 prefab=Chips");
  EXPECT_EQ(controller->speed, 2.5f);
  EXPECT_TRUE(controller->flag);
  EXPECT_EQ(controller->offset, engine::Vector3(1, 2, 3));
  EXPECT_EQ(controller->tint, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(controller->area, engine::Rect(0, 0, 100, 50));
  EXPECT_EQ(controller->mode, enginetest::ProbeMode::Fast);
  EXPECT_EQ(controller->delays, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(controller->videoPath, "clip.mp4");
  // The next line dereferences note, so a null one has to end the test here.
  ASSERT_TRUE(controller->note);
  EXPECT_EQ(controller->note->text(), "Notes for the basic fixture.\n");
  // A reference to a probe on an object with two probes takes the first;
  // the references run both ways between Controller and Probe2.
  EXPECT_EQ(Probe("probe2")->peer.lock(), controller);
  EXPECT_EQ(controller->peer.lock(), Probe("probe2"));
}

TEST_F(SceneFile, AwakeAndOnEnableRunInFileOrderAfterEverythingExists) {
  loader_->LoadScene("scenes/main.json");
  // The inactive object's probe waits; the disabled probe wakes without OnEnable.
  EXPECT_EQ(SceneProbe::Journal(),
            (std::vector<std::string>{"controller.Awake", "controller.OnEnable", "disabled.Awake",
                                      "probe2.Awake", "probe2.OnEnable"}));
  // The typed query has to give the same order as the journal. It includes the disabled probe and
  // leaves out the one on the inactive object.
  std::vector<std::string> order;
  for (SceneProbe* p : engine::Object::FindObjectsOfType<SceneProbe>()) order.push_back(p->label);
  EXPECT_EQ(order, (std::vector<std::string>{"controller", "disabled", "probe2"}));
}

TEST_F(SceneFile, ObjectAndComponentReferencesResolveByPath) {
  loader_->LoadScene("scenes/main.json");
  SceneProbe* controller = Probe("controller");
  GameObject* quad = GameObject::Find("Targets/Chips/Quad");
  ASSERT_NE(quad, nullptr);
  // Compares pointers, so a different object that is also called Quad would not pass.
  EXPECT_EQ(controller->target.lock(), quad);
  // The field's type picks the component on the object.
  EXPECT_EQ(controller->collider.lock(), quad->GetComponent<engine::BoxCollider>());
  // The array must keep its length and order, as the next two lines check by index.
  ASSERT_EQ(controller->items.size(), 2u);
  EXPECT_EQ(controller->items[0].lock(), GameObject::Find("Camera"));
  EXPECT_EQ(controller->items[1].lock(), GameObject::Find("Targets/Chips"));
}

TEST_F(SceneFile, ChildrenKeepLocalPoseUnderTheirParent) {
  loader_->LoadScene("scenes/main.json");
  GameObject* targets = GameObject::Find("Targets");
  GameObject* chips = GameObject::Find("Targets/Chips");
  ASSERT_TRUE(targets && chips);
  EXPECT_EQ(chips->transform()->parent(), targets->transform());
  // Exact comparison works for the local position, which is taken from the file as it stands. The
  // world values below are computed through the parent and need a tolerance.
  EXPECT_EQ(chips->transform()->localPosition(), engine::Vector3(1, 0, 0));
  EXPECT_EQ(chips->layer(), 8);
  // Parent at (1, 2, 3), yawed 90 degrees, scaled 2: local +x lands on world -z, twice as far.
  ExpectNear(chips->transform()->position(), {1, 2, 1});
  ExpectNear(chips->transform()->lossyScale(), {2, 2, 2});
  ExpectNear(targets->transform()->eulerAngles(), {0, 90, 0});
  GameObject* quad = GameObject::Find("Targets/Chips/Quad");
  ExpectNear(quad->transform()->localEulerAngles(), {90, 0, 0});
  // A pitch of 90 degrees turns the quad's up axis to +z of its parent space. Chips adds no turn
  // of its own, so the rotation of Targets alone carries that axis into the world.
  ExpectNear(quad->transform()->up(), targets->transform()->rotation() * engine::Vector3(0, 0, 1));
}

TEST_F(SceneFile, InactiveObjectWakesWhenActivated) {
  loader_->LoadScene("scenes/main.json");
  GameObject* targets = GameObject::Find("Targets");
  // Transform::Find reaches an inactive child, whereas GameObject::Find below returns null for the
  // same object. It is the way to get hold of something that has yet to be activated.
  engine::Transform* hidden = targets->transform()->Find("Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
  EXPECT_EQ(GameObject::Find("Targets/Hidden"), nullptr);
  EXPECT_EQ(Count("hidden.Awake"), 0);
  // The postponed Awake and the first OnEnable both run within this call; no frame is stepped
  // before the counts are read.
  hidden->gameObject()->SetActive(true);
  EXPECT_EQ(Count("hidden.Awake"), 1);
  EXPECT_EQ(Count("hidden.OnEnable"), 1);
}

TEST_F(SceneFile, EngineComponentsTakeTheirFields) {
  loader_->LoadScene("scenes/main.json");
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->fieldOfView(), 45.0f);
  EXPECT_EQ(cam->farClipPlane(), 500.0f);
  EXPECT_EQ(cam->nearClipPlane(), 0.3f);  // not in the file: the default

  GameObject* quad = GameObject::Find("Targets/Chips/Quad");
  auto* renderer = quad->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  engine::Material* m = renderer->sharedMaterial();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name(), "video");
  EXPECT_EQ(m->renderQueue(), 3000);
  EXPECT_EQ(m->mainTextureScale(), engine::Vector2(2, 1));
  EXPECT_EQ(m->color(), engine::Color(1, 0.5f, 0.25f, 1));
  ASSERT_TRUE(m->mainTexture());
  EXPECT_EQ(m->mainTexture()->width(), 4);
  // Same pointer, not just equal content: the material and a direct Resources::Load share one
  // loaded texture.
  EXPECT_EQ(m->mainTexture().lock(), engine::Resources::Load("textures/poster"));

  auto* box = quad->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  // A component that the file disables is still created and still found by GetComponent.
  EXPECT_FALSE(box->enabled());
  EXPECT_EQ(box->size, engine::Vector3(1, 0.1f, 1));
}

TEST_F(SceneFile, PrefabReferenceIsOneTemplateOutsideTheScene) {
  loader_->LoadScene("scenes/main.json");
  GameObject* prefab = Probe("controller")->prefab.lock();
  ASSERT_NE(prefab, nullptr);
  EXPECT_TRUE(prefab->isPrefab());
  EXPECT_EQ(Probe("probe2")->prefab.lock(), prefab);  // loaded once
  EXPECT_EQ(prefab->tag(), "Content");
  // Its probe is set up but never woken, and scene queries do not see it.
  auto* chips = prefab->GetComponent<SceneProbe>();
  ASSERT_NE(chips, nullptr);
  EXPECT_EQ(chips->count, 7);
  // A path inside a prefab file resolves within the template. The scene has a Quad of its own
  // under Targets/Chips, which must not be picked.
  EXPECT_EQ(chips->target.lock(), prefab->transform()->Find("Quad")->gameObject());
  EXPECT_EQ(Count("chips.Awake"), 0);
  EXPECT_EQ(GameObject::Find("Chips/Quad"), nullptr);
  // Asking the loader by name gives the template that the scene's fields already point to.
  EXPECT_EQ(loader_->LoadPrefab("chips"), prefab);
}

TEST_F(SceneFile, LevelLoadDestroysTheOldSceneOnceAndLoadsTheNext) {
  // Connects the loader to the player, which can then load the project's scenes by their index.
  loader_->Install(*player_);
  EXPECT_EQ(engine::Application::levelCount(), 2);
  player_->LoadLevelNow(0);
  player_->Step();
  GameObject* prefab = loader_->LoadPrefab("chips");
  // Instances() returns a reference to the live counter, so the value is copied here to have
  // something to compare with after the load.
  const int instancesBefore = SceneProbe::Instances();
  // From here the journal covers only the level change, so the counts below need not allow for the
  // first scene.
  SceneProbe::Journal().clear();

  // Only asks for the level. The change itself happens in the Step that follows, unlike
  // LoadLevelNow, which loads within the call.
  engine::Application::LoadLevel(1);
  player_->Step();
  EXPECT_EQ(engine::Application::loadedLevel(), 1);
  // The probe on the inactive object is not in this list; it never woke.
  for (const char* label : {"controller", "disabled", "probe2"}) {
    EXPECT_EQ(Count(std::string(label) + ".OnDestroy"), 1) << label;
  }
  EXPECT_EQ(Count("second.Awake"), 1);
  EXPECT_EQ(Count("second.Start"), 1);  // the new scene runs in the same frame
  EXPECT_EQ(GameObject::Find("Controller"), nullptr);
  ASSERT_NE(GameObject::Find("Second"), nullptr);
  // Class-level state and prefabs survive the load.
  EXPECT_EQ(SceneProbe::Instances(), instancesBefore + 1);
  EXPECT_EQ(loader_->LoadPrefab("chips"), prefab);
  EXPECT_TRUE(prefab->isPrefab());
}

TEST_F(SceneFile, LoadingTheSameSceneAgainGivesFreshObjects) {
  loader_->Install(*player_);
  player_->LoadLevelNow(0);
  GameObject* first = GameObject::Find("Controller");
  // The Ref notices that its object is destroyed. The raw pointer beside it does not, and must not
  // be used after the second load.
  engine::Ref<GameObject> firstRef(first);
  player_->LoadLevelNow(0);
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(Count("controller.OnDestroy"), 1);
  // The journal is not cleared between the loads, so it holds one Awake from each.
  EXPECT_EQ(Count("controller.Awake"), 2);
  EXPECT_NE(GameObject::Find("Controller"), nullptr);
}

TEST_F(SceneFile, PropertiesGetTheirResolvedReferencesOnce) {
  // SetUp registers only SceneProbe, so this type has to be added before the text below names it.
  enginetest::AccessorProbe::Register();
  // A refers to B, which comes later in the text, so references can only be resolved once all
  // objects exist. The list names B twice and its own object once, to show that duplicates and
  // self references hold.
  loader_->LoadSceneText(R"({"objects": [
      {"name": "A", "components": [{"type": "AccessorProbe",
                                    "fields": {"target": "B", "list": ["B", "A", "B"]}}]},
      {"name": "B"}]})",
                         "accessors.json");
  auto* probe = GameObject::Find("A")->GetComponent<enginetest::AccessorProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->seenInAwake, "B 3");
  // One call each: the setter gets the finished value. A first call with an unresolved value and a
  // second with the real one would count 2.
  EXPECT_EQ(probe->targetSets, 1);
  EXPECT_EQ(probe->listSets, 1);
  ASSERT_EQ(probe->list().size(), 3u);
  EXPECT_EQ(probe->list()[1].lock(), GameObject::Find("A"));

  // A copy of A alone keeps B (outside) and points A's own entry at itself.
  GameObject* copy = engine::Object::Instantiate(GameObject::Find("A"), {}, {});
  auto* copied = copy->GetComponent<enginetest::AccessorProbe>();
  EXPECT_EQ(copied->target().lock(), GameObject::Find("B"));
  EXPECT_EQ(copied->list()[1].lock(), copy);
  EXPECT_EQ(copied->list()[2].lock(), GameObject::Find("B"));
}

TEST_F(SceneFile, AByteOrderMarkAtTheStartIsSkipped) {
  // The hex escape ends at the brace, which is not a hex digit, so the literal holds the three
  // bytes of the UTF-8 mark followed by the JSON text.
  loader_->LoadSceneText("\xEF\xBB\xBF{\"objects\": [{\"name\": \"Marked\"}]}", "m.json");
  ASSERT_EQ(GameObject::AllSceneObjects().size(), 1u);
  EXPECT_EQ(GameObject::AllSceneObjects()[0]->name(), "Marked");
}
