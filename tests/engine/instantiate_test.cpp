// Object::Instantiate: a copy of a hierarchy with its registered fields, at a pose.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene_probe.h"
#include "platform/engine/core/engine_components.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/scene_loader.h"

using engine::GameObject;
using engine::Object;
using engine::Player;
using engine::Quaternion;
using engine::Vector3;
using enginetest::SceneProbe;

namespace {

// Checks what Object::Instantiate copies, what it shares and when the copies wake up. Most tests
// clone the hierarchy made by BuildSource, whose references point both inside and outside it, and
// compare the clone with the source. SceneProbe components write their callbacks to a journal
// shared by the whole process, so it is cleared before a test and again once the source is built.
// What it then holds comes from the cloning. A Player has to exist before BuildSource is called.
class Instantiate : public ::testing::Test {
 protected:
  void SetUp() override {
    // Instantiate refuses components whose type is not registered, so the probe and the engine's
    // own components are registered before each test.
    SceneProbe::Register();
    engine::RegisterEngineComponents();
    SceneProbe::Journal().clear();
  }
  // Builds Root (probe) > Child (renderer, disabled collider) > Grandchild
  // (inactive, probe), with references inside and outside the hierarchy.
  GameObject* BuildSource() {
    // Created outside the hierarchy: references to this object must come through cloning
    // unchanged.
    outside_ = GameObject::Create("Outside");
    Player::Current().BeginBatch();
    GameObject* root = GameObject::Create("Root");
    root->set_tag("Content");
    root->set_layer(9);
    root->transform()->set_localScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform(), false);
    child->transform()->set_localPosition({0, 1, 0});
    child->transform()->set_localEulerAngles({0, 0, 30});
    auto* renderer = child->AddComponent<engine::MeshRenderer>();
    material_ = engine::Material::Create("shared");
    renderer->set_sharedMaterial(material_);
    // Renderer and collider are both switched off, so a clone that came up with enabled components
    // would be noticed.
    renderer->set_enabled(false);
    auto* box = child->AddComponent<engine::BoxCollider>();
    box->size = {3, 1, 3};
    box->set_enabled(false);
    GameObject* grand = GameObject::Create("Grandchild");
    grand->transform()->SetParent(child->transform(), false);
    // Switched off before its probe is added, so that the probe sits on an inactive object from
    // the start.
    grand->SetActive(false);
    auto* inner = grand->AddComponent<SceneProbe>();
    inner->label = "inner";

    auto* probe = root->AddComponent<SceneProbe>();
    probe->label = "root";
    probe->count = 5;
    probe->delays = {1, 2};
    probe->target = child;  // inside: points at the clone's child
    probe->peer = inner;    // inside, a component
    probe->collider = box;
    // Mixes an outside and an inside object, so the entries of a list must be treated one by one.
    probe->items = {outside_, grand};
    probe->prefab = outside_;  // outside: stays
    // A second probe on the root. It is added after the first, because the tests rely on
    // GetComponent returning the one labelled "root".
    auto* off = root->AddComponent<SceneProbe>();
    off->label = "off";
    off->set_enabled(false);
    Player::Current().EndBatch();
    // Discards what the source itself logged, so later entries belong to the clone.
    SceneProbe::Journal().clear();
    return root;
  }

  GameObject* outside_ = nullptr;
  // Kept so that a test can check that the clone's renderer uses this very material.
  engine::Material* material_ = nullptr;
};

// For values that pass through rotation maths, where exact equality would fail on rounding. Copied
// values are compared exactly.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

TEST_F(Instantiate, CopiesObjectsFieldsAndChildrenAtTheGivenPose) {
  Player player;
  GameObject* source = BuildSource();
  // The turn is about the vertical axis, so it leaves the child's upward offset pointing up and
  // its world position easy to predict.
  GameObject* clone = Object::Instantiate(source, {5, 0, 0}, Quaternion::Euler(0, 90, 0));
  ASSERT_NE(clone, nullptr);
  ASSERT_NE(clone, source);
  EXPECT_EQ(clone->name(), "Root");
  EXPECT_EQ(clone->tag(), "Content");
  EXPECT_EQ(clone->layer(), 9);
  EXPECT_EQ(clone->transform()->parent(), nullptr);
  EXPECT_EQ(clone->transform()->position(), Vector3(5, 0, 0));
  ExpectNear(clone->transform()->eulerAngles(), {0, 90, 0});
  // The pose given replaces position and rotation; the scale is still the source's own.
  EXPECT_EQ(clone->transform()->localScale(), Vector3(2, 2, 2));

  ASSERT_EQ(clone->transform()->childCount(), 1);
  engine::Transform* child = clone->transform()->GetChild(0);
  EXPECT_EQ(child->gameObject()->name(), "Child");
  EXPECT_EQ(child->localPosition(), Vector3(0, 1, 0));
  ExpectNear(child->localEulerAngles(), {0, 0, 30});
  // Local up by 1, scaled 2, turned with the root: world (5, 2, 0).
  ExpectNear(child->position(), {5, 2, 0});

  auto* renderer = child->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_FALSE(renderer->enabled());
  EXPECT_EQ(renderer->sharedMaterial(), material_);  // the shared asset, not a copy
  auto* box = child->gameObject()->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->enabled());
  EXPECT_EQ(box->size, Vector3(3, 1, 3));

  // The source is untouched.
  EXPECT_EQ(source->transform()->position(), Vector3(0, 0, 0));
  // The source's reference must still lead to its own child; remapping may change the clone's
  // fields only.
  EXPECT_EQ(source->GetComponent<SceneProbe>()->target.lock(),
            source->transform()->GetChild(0)->gameObject());
}

TEST_F(Instantiate, ReferencesIntoTheHierarchyPointAtTheClone) {
  Player player;
  GameObject* source = BuildSource();
  GameObject* clone = Object::Instantiate(source, {}, Quaternion::identity());
  auto* probe = clone->GetComponent<SceneProbe>();
  ASSERT_NE(probe, nullptr);
  GameObject* cloneChild = clone->transform()->GetChild(0)->gameObject();
  GameObject* cloneGrand = cloneChild->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(probe->count, 5);
  EXPECT_EQ(probe->delays, (std::vector<float>{1, 2}));
  // Inside references are remapped for objects and components alike: the target becomes the
  // clone's child, and the peer the probe on the clone's grandchild.
  EXPECT_EQ(probe->target.lock(), cloneChild);
  EXPECT_EQ(probe->peer.lock(), cloneGrand->GetComponent<SceneProbe>());
  EXPECT_EQ(probe->collider.lock(), cloneChild->GetComponent<engine::BoxCollider>());
  ASSERT_EQ(probe->items.size(), 2u);
  // An outside reference keeps its place in the list and its object, next to the remapped entry
  // after it.
  EXPECT_EQ(probe->items[0].lock(), outside_);
  EXPECT_EQ(probe->items[1].lock(), cloneGrand);
  EXPECT_EQ(probe->prefab.lock(), outside_);
}

TEST_F(Instantiate, AwakeRunsAfterFieldsAndKeepsActiveAndEnabledFlags) {
  Player player;
  GameObject* source = BuildSource();
  GameObject* clone = Object::Instantiate(source, {}, Quaternion::identity());
  // The probe notes its fields when it wakes. The names and counts show they were filled in by
  // then; poster is "none" because BuildSource never sets it.
  EXPECT_EQ(clone->GetComponent<SceneProbe>()->seenInAwake,
            "count=5 target=Child peer=inner poster=none items=2 prefab=Outside");
  // The disabled copy wakes without OnEnable; the inactive grandchild waits.
  EXPECT_EQ(SceneProbe::Journal(),
            (std::vector<std::string>{"root.Awake", "root.OnEnable", "off.Awake"}));
  auto probes = clone->GetComponents<SceneProbe>();
  ASSERT_EQ(probes.size(), 2u);
  // Components keep the order in which they were added, so index 1 is the "off" probe.
  EXPECT_FALSE(probes[1]->enabled());
  GameObject* grand = clone->transform()->GetChild(0)->GetChild(0)->gameObject();
  EXPECT_FALSE(grand->activeSelf());
  // Activating the copy later delivers the wake-up it had not yet received, ending with OnEnable.
  grand->SetActive(true);
  EXPECT_EQ(SceneProbe::Journal().back(), "inner.OnEnable");
}

TEST_F(Instantiate, CopiesTheEnabledFlagOfEveryKindOfComponentThatHasOne) {
  Player player;
  GameObject* source = GameObject::Create("Eye");
  source->AddComponent<engine::Camera>()->set_enabled(false);
  source->AddComponent<engine::SphereCollider>()->set_enabled(false);
  // Left enabled on purpose: it shows that the flag is copied, not simply switched off in clones.
  source->AddComponent<engine::MeshRenderer>();
  GameObject* clone = Object::Instantiate(source, {}, Quaternion::identity());
  EXPECT_FALSE(clone->GetComponent<engine::Camera>()->enabled());
  EXPECT_FALSE(clone->GetComponent<engine::SphereCollider>()->enabled());
  EXPECT_TRUE(clone->GetComponent<engine::MeshRenderer>()->enabled());
}

// Makes two clones of one loaded prefab and checks that they are separate scene objects, each with
// its own inner references, while the template stays out of the scene.
TEST_F(Instantiate, PrefabGivesASceneObjectAndStaysATemplate) {
  SceneProbe::Journal().clear();
  engine::PlayerOptions options;
  options.projectPath = enginetest::FixturePath("basic");
  Player player(options);
  engine::SceneLoader loader(engine::Project::Load(options.projectPath));
  GameObject* prefab = loader.LoadPrefab("chips");
  GameObject* a = Object::Instantiate(prefab, {0, 0, 1}, Quaternion::identity());
  GameObject* b = Object::Instantiate(prefab, {0, 0, 2}, Quaternion::identity());
  EXPECT_TRUE(prefab->isPrefab());
  EXPECT_FALSE(a->isPrefab());
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_FALSE(a->transform()->GetChild(0)->gameObject()->isPrefab());
  // Two pairs for two clones: the template itself never wakes, neither when loaded nor when
  // cloned.
  EXPECT_EQ(SceneProbe::Journal(), (std::vector<std::string>{"chips.Awake", "chips.OnEnable",
                                                             "chips.Awake", "chips.OnEnable"}));
  EXPECT_EQ(a->GetComponent<SceneProbe>()->target.lock(),
            a->transform()->Find("Quad")->gameObject());
  EXPECT_EQ(b->GetComponent<SceneProbe>()->target.lock(),
            b->transform()->Find("Quad")->gameObject());
  // Counts the two clones; a template included in the search would make it three.
  EXPECT_EQ(Object::FindObjectsOfType<SceneProbe>().size(), 2u);
  // Content found by tag is the clones', never the template.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Content"), (std::vector<GameObject*>{a, b}));
  // Start runs in the frame after creation rather than during Instantiate, once for each clone.
  player.Step();
  EXPECT_EQ(std::count(SceneProbe::Journal().begin(), SceneProbe::Journal().end(), "chips.Start"),
            2);
}

// The clone has no parent, so it must take over the world position: (0, 3, 0) + (1, 0, 0) = (1, 3,
// 0). Copying the local position would put it at (1, 0, 0).
TEST_F(Instantiate, WithoutPoseTheCloneTakesTheOriginalsWorldPose) {
  Player player;
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->set_position({0, 3, 0});
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->set_localPosition({1, 0, 0});
  GameObject* clone = Object::Instantiate(child);
  EXPECT_EQ(clone->transform()->parent(), nullptr);
  EXPECT_EQ(clone->transform()->position(), Vector3(1, 3, 0));
}

TEST_F(Instantiate, UnregisteredComponentIsRefusedAndNothingIsMade) {
  Player player;
  GameObject* source = BuildSource();
  GameObject* extra = GameObject::Create("Extra");
  extra->transform()->SetParent(source->transform(), false);
  // The unregistered component sits on a child, so the refusal has to cover the whole hierarchy,
  // not just its root.
  extra->AddComponent<enginetest::UnregisteredProbe>();
  // Counted after the source is complete, so any object left behind by the failed copy would raise
  // the number.
  const size_t before = GameObject::AllSceneObjects().size();
  EXPECT_THROW(Object::Instantiate(source, {}, Quaternion::identity()), std::logic_error);
  EXPECT_EQ(GameObject::AllSceneObjects().size(), before);
  // BuildSource emptied the journal, so an entry here would mean that part of a clone had woken
  // before the exception.
  EXPECT_TRUE(SceneProbe::Journal().empty());
}

// A null original is answered with null, and no exception is thrown.
TEST_F(Instantiate, NullOriginalGivesNull) {
  Player player;
  EXPECT_EQ(Object::Instantiate(nullptr, {}, Quaternion::identity()), nullptr);
}
