// The render-queue setter: queues on the renderer's own material copies.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "scene/render_queue_setter.h"

namespace viewer {
namespace {

using engine::GameObject;
using engine::Material;

TEST(RenderQueueSetter, SetsQueuesWhileBelowBothCountsOnCopiesOnly) {
  struct Case {
    const char* name;
    int materials;
    std::vector<int> queues;  // empty optional: the default
    // When true, queues is ignored and the component keeps its own initial value. This tells the
    // default apart from an array set to empty, which changes no material.
    bool useDefault;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"two materials, the default", 2, {}, true, {3000, 2001}},
      {"three queues, one material", 1, {2000, 2001, 2002}, false, {2000}},
      {"empty array", 2, {}, false, {2000, 2001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Player player;
    GameObject* go = GameObject::Create("Pane");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    std::vector<engine::Ref<Material>> assets;
    for (int i = 0; i < c.materials; ++i) {
      Material* m = Material::Create("m" + std::to_string(i));
      // Each asset gets a different start value, 2000 then 2001, so an entry the setter skips can
      // be recognised by its index.
      m->set_renderQueue(2000 + i);
      assets.emplace_back(m);
    }
    renderer->set_sharedMaterials(assets);
    // The scene's value is in place before Awake, as a scene load does it.
    player.BeginBatch();
    auto* setter = go->AddComponent<RenderQueueSetter>();
    if (!c.useDefault) setter->renderQueues = c.queues;
    player.EndBatch();

    const std::vector<Material*> own = renderer->materials();
    // Must stop the test on a mismatch, since the loop indexes expected and assets by the same i.
    ASSERT_EQ(own.size(), c.expected.size());
    for (size_t i = 0; i < own.size(); ++i) {
      EXPECT_EQ(own[i]->renderQueue(), c.expected[i]) << i;
      EXPECT_NE(own[i], assets[i].get());
      EXPECT_EQ(assets[i]->renderQueue(), 2000 + static_cast<int>(i));  // assets untouched
    }
    // Applied once: a material assigned later keeps its own queue.
    Material* later = Material::Create("later");
    // Its queue is never set, so 2000 is a new material's starting value. In the default case,
    // applying the queues again would give 3000.
    renderer->set_sharedMaterial(later);
    player.StepFrames(2);
    EXPECT_EQ(renderer->material()->renderQueue(), 2000);
  }
}

TEST(RenderQueueSetter, WithoutARendererItDoesNothingWithOneWarning) {
  engine::Player player;
  GameObject::Create("Bare")->AddComponent<RenderQueueSetter>();
  player.StepFrames(2);
  // Counts the whole log after two frames, so a warning repeated per frame fails, and guards the
  // log()[0] read below.
  ASSERT_EQ(player.log().size(), 1u);
  EXPECT_EQ(player.log()[0].level, engine::LogLevel::Warning);
}

}  // namespace
}  // namespace viewer
