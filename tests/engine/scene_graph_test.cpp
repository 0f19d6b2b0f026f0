// Finding objects, children queries, transforms.

#include <gtest/gtest.h>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/player.h"

using engine::GameObject;
using engine::Object;
using engine::Player;
using engine::Quaternion;
using engine::Vector3;

namespace {
// The id tells instances apart when a query returns several. It overrides no messages, so creating
// or disabling one has no side effects of its own.
struct Marker : engine::MonoBehaviour {
  int id = 0;
};
// A second type that a query for Marker must leave out.
struct Other : engine::MonoBehaviour {};

// Compares each component within an absolute tolerance, since poses built from rotations carry
// float rounding: the cosine of 90 degrees does not come out as exactly zero.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(GameObject, FindOrderIsCreationOrderAndSkipsInactive) {
  Player player;
  std::vector<Marker*> made;
  for (int i = 0; i < 4; ++i) {
    auto* m = GameObject::Create("m" + std::to_string(i))->AddComponent<Marker>();
    m->id = i;
    made.push_back(m);
  }
  GameObject::Create("x")->AddComponent<Other>();
  // Of the ids 0 to 3, number 2 goes inactive here and number 0 is destroyed next, which leaves 1
  // and 3 in the order they were made.
  made[2]->gameObject()->SetActive(false);
  // Takes effect within the call, so the query right after it must already miss the object.
  // made[0] dangles from here on.
  Object::DestroyImmediate(made[0]->gameObject());
  auto found = Object::FindObjectsOfType<Marker>();
  // An ASSERT, because the lines below index the vector and a shorter one would be read past its
  // end.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->id, 1);
  EXPECT_EQ(found[1]->id, 3);
  EXPECT_EQ(Object::FindObjectOfType<Marker>()->id, 1);
  // Disabled behaviours are still found.
  made[1]->set_enabled(false);
  EXPECT_EQ(Object::FindObjectOfType<Marker>()->id, 1);
}

TEST(GameObject, ChildrenQuerySkipsObjectsInactiveInHierarchy) {
  Player player;
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* bChild = GameObject::Create("bChild");
  a->transform()->SetParent(root->transform());
  b->transform()->SetParent(root->transform());
  bChild->transform()->SetParent(b->transform());
  root->AddComponent<Marker>()->id = 0;
  a->AddComponent<Marker>()->id = 1;
  bChild->AddComponent<Marker>()->id = 2;
  // Clears only b's own flag. bChild keeps its flag set and has to be skipped because of its
  // parent.
  b->SetActive(false);
  auto active = root->GetComponentsInChildren<Marker>();
  ASSERT_EQ(active.size(), 2u);
  // Index 0 is the root's own marker: the query starts with the object it is called on, then goes
  // down.
  EXPECT_EQ(active[1]->id, 1);
  // With true, inactive objects count too: root, a and bChild make 3.
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
  EXPECT_EQ(b->GetComponentInChildren<Marker>(), nullptr);
  // The path is relative to root and leads through the inactive b, so this lookup does not filter
  // by active state as GameObject::Find does.
  EXPECT_EQ(root->transform()->Find("b/bChild")->gameObject(), bChild);
}

TEST(GameObject, FindByNameAndTag) {
  Player player;
  GameObject* cam = GameObject::Create("ARCamera");
  cam->set_tag("MainCamera");
  GameObject* child = GameObject::Create("Lens");
  child->transform()->SetParent(cam->transform());
  EXPECT_EQ(GameObject::Find("ARCamera"), cam);
  EXPECT_EQ(GameObject::Find("ARCamera/Lens"), child);
  EXPECT_EQ(GameObject::FindGameObjectWithTag("MainCamera"), cam);
  cam->SetActive(false);
  // Only the camera object was switched off. Lens is no longer found because its parent hides it.
  EXPECT_EQ(GameObject::Find("Lens"), nullptr);
  EXPECT_EQ(GameObject::FindGameObjectWithTag("MainCamera"), nullptr);
}

TEST(GameObject, BehaviourCreatingAndDestroyingInUpdateKeepsIterationSound) {
  Player player;
  struct Spawner : engine::MonoBehaviour {
    // Refs test false once their object is destroyed, so Update can check each one before it
    // destroys it.
    std::vector<engine::Ref<GameObject>> spawned;
    void Update() override {
      // Destroy what the last frame made, then make two more.
      for (auto& r : spawned)
        if (r) Object::DestroyImmediate(r.get());
      // Drops the refs to the destroyed objects, so the list holds just the two made in this
      // frame.
      spawned.clear();
      for (int i = 0; i < 2; ++i) {
        GameObject* g = GameObject::Create("spawn");
        g->AddComponent<Marker>();
        spawned.push_back(g);
      }
    }
  };
  GameObject::Create("spawner")->AddComponent<Spawner>();
  // Every Update changes the set of objects while the player is walking it. Ten frames make 20
  // markers, and each frame after the first destroys the 2 before it, so 18 go and 2 remain.
  player.StepFrames(10);
  EXPECT_EQ(Object::FindObjectsOfType<Marker>().size(), 2u);
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalPose) {
  Player player;
  GameObject* parent = GameObject::Create("p");
  parent->transform()->set_position({1, 2, 3});
  parent->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  parent->transform()->set_localScale({2, 2, 2});
  GameObject* child = GameObject::Create("c");
  child->transform()->set_position({5, 0, 0});
  // true keeps the world pose, so the local one has to absorb the parent's. The offset (4, -2, -3)
  // with the yaw undone is (3, -2, 4), halved by the scale to (1.5, -1, 2), and the local scale
  // becomes 0.5.
  child->transform()->SetParent(parent->transform(), true);
  ExpectNear(child->transform()->position(), {5, 0, 0});
  ExpectNear(child->transform()->lossyScale(), {1, 1, 1});
  ExpectNear(child->transform()->forward(), {0, 0, 1});

  GameObject* other = GameObject::Create("o");
  other->transform()->set_localPosition({1, 0, 0});
  // false keeps the local numbers instead, so the world pose jumps: (1, 0, 0) doubles to (2, 0,
  // 0), turns to (0, 0, -2) and lands at (1, 2, 1) from the parent's (1, 2, 3).
  other->transform()->SetParent(parent->transform(), false);
  ExpectNear(other->transform()->localPosition(), {1, 0, 0});
  // Yawed 90 degrees: local +x points along world -z; scale 2.
  ExpectNear(other->transform()->position(), {1, 2, 1});
}

TEST(Transform, RotateAndTranslateInOwnSpace) {
  Player player;
  GameObject* go = GameObject::Create("g");
  go->transform()->Rotate(0, 90, 0);
  // Moves along the object's own axes. After the yaw its +z is world +x, hence (1, 0, 0); a move
  // along world axes would give (0, 0, 1).
  go->transform()->Translate({0, 0, 1});
  ExpectNear(go->transform()->position(), {1, 0, 0});
  ExpectNear(go->transform()->up(), {0, 1, 0});
}

TEST(GameObject, ActiveFlagChangesAreTracedBeforeTheirMessages) {
  // Declared before the player: its teardown still sends OnDisable into it.
  std::vector<std::string> events;
  Player player;
  // The sink and the Announcer write to one list, so the test can see whether a record comes
  // before or after the message it belongs to. Records of other kinds are dropped.
  player.SetTraceSink([&](const engine::TraceRecord& r) {
    if (r.kind != "active") return;
    std::string line = r.fields["path"].get<std::string>();
    line += r.fields["value"].get<bool>() ? "=true" : "=false";
    events.push_back(line);
  });
  struct Announcer : engine::MonoBehaviour {
    // Null until the test assigns it, so a message that arrives earlier writes nothing.
    std::vector<std::string>* events = nullptr;
    void OnEnable() override {
      if (events) events->push_back("OnEnable");
    }
    void OnDisable() override {
      if (events) events->push_back("OnDisable");
    }
  };
  GameObject* root = GameObject::Create("Root");
  GameObject* panel = GameObject::Create("Panel");
  panel->transform()->SetParent(root->transform());
  GameObject* caption = GameObject::Create("Caption");
  caption->transform()->SetParent(panel->transform());
  caption->AddComponent<Announcer>()->events = &events;
  // Drops what building the hierarchy recorded, so the list starts at the first SetActive below.
  events.clear();

  caption->SetActive(false);
  caption->SetActive(false);  // no change: no record
  root->SetActive(false);     // only its own flag changes
  caption->SetActive(true);   // flag changes though still hidden by its root
  // Caption's own flag is already true, so showing the root is what makes it active in the
  // hierarchy. Its OnEnable comes here, after the root's record, and not at the line before.
  root->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"Root/Panel/Caption=false", "OnDisable", "Root=false",
                                              "Root/Panel/Caption=true", "Root=true", "OnEnable"}));

  // Objects being built take their flag silently, and templates are not traced.
  GameObject* box = GameObject::Create("Box");
  GameObject* lid = GameObject::Create("Lid");
  lid->transform()->SetParent(box->transform());
  lid->SetActive(false);
  // Removes the record of the lid's own change, so that a record made while copying would show up.
  events.clear();
  GameObject* copy = Object::Instantiate(box);
  EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->activeSelf());
  GameObject* prefab = GameObject::Create("Template");
  // Has to come before SetActive: the mark is what keeps the template's flag change out of the
  // trace.
  prefab->MarkPrefab();
  prefab->SetActive(false);
  copy->SetActive(false);
  // The one record is the copy's. It reads Box because the copy carries the name of its source.
  EXPECT_EQ(events, (std::vector<std::string>{"Box=false"}));
}
