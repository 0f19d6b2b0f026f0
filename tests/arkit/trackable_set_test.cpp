// The kit's own list of trackables, which the tracking update walks in place
// of a scene search: the engine's find-all, kept as trackables come and go.

#include "platform/arkit/trackable_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arkit/kit_support.h"
#include "platform/arkit/register_components.h"

namespace {

std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (const auto& t : arkit::TrackableSet::Current()->ActiveInOrder()) out.push_back(t->name());
  return out;
}

std::vector<std::string> SearchedNames() {
  std::vector<std::string> out;
  for (auto* t : engine::Object::FindObjectsOfType<arkit::TrackableBehaviour>())
    out.push_back(t->name());
  return out;
}

}  // namespace

TEST(TrackableSet, GivesWhatASceneSearchGivesAsTrackablesComeAndGo) {
  arkit::RegisterComponents();  // Instantiate copies registered components
  arkittest::TracedPlayer run;
  arkittest::MakeTarget("a");
  arkit::TrackableBehaviour* b = arkittest::MakeTarget("b");
  arkit::TrackableBehaviour* c = arkittest::MakeTarget("c");
  arkittest::MakeTarget("d");
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d"}));

  b->gameObject()->SetActive(false);  // inactive objects are left out
  engine::Object::DestroyImmediate(c->gameObject());
  engine::GameObject* prefab = engine::GameObject::Create("p");
  prefab->AddComponent<arkit::ImageTargetBehaviour>();
  prefab->MarkPrefab();  // prefabs are templates, not in the scene
  engine::GameObject* clone = engine::Object::Instantiate(prefab);
  clone->set_name("clone");
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "d", "clone"}));
  EXPECT_EQ(Names(), SearchedNames());

  b->gameObject()->SetActive(true);
  run.Step();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "d", "clone"}));
  EXPECT_EQ(Names(), SearchedNames());
}

TEST(TrackableSet, EachRunHasItsOwn) {
  {
    arkittest::TracedPlayer first;
    arkittest::MakeTarget("first");
    EXPECT_EQ(Names(), (std::vector<std::string>{"first"}));
  }
  arkittest::TracedPlayer second;
  EXPECT_TRUE(Names().empty());
}
