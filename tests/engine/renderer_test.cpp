/*
 * Checks how a renderer turns a shared material into a copy of its own, when it counts as visible,
 * and which trace records its flag and texture changes produce. Each test declares a Player before
 * it creates objects, because the static Create calls take no player argument. The two trace tests
 * share Collect, which installs a sink on the player that turns records of one kind into text
 * lines. They compare the whole list of lines, so a wrong order or an extra record fails as well
 * as a missing one.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/texture.h"

#include <string>
#include <vector>

#include "platform/engine/core/engine_components.h"
#include "platform/engine/physics/collider.h"

namespace engine {
namespace {

TEST(Renderer, MaterialIsTheRenderersOwnCopy) {
  Player player;
  Texture2D* tex = Texture2D::Create(2, 2);
  Material* asset = Material::Create("quad");
  asset->set_mainTexture(tex);
  asset->set_mainTextureScale({1, -1});
  asset->set_renderQueue(2500);
  auto* r = GameObject::Create("quad")->AddComponent<MeshRenderer>();
  r->set_sharedMaterial(asset);
  // Reading or setting the shared material makes no copy; the slot holds the asset itself until
  // material() is called.
  EXPECT_EQ(r->sharedMaterial(), asset);

  Material* own = r->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, asset);
  EXPECT_EQ(r->material(), own);  // made once, then kept
  EXPECT_TRUE(own->mainTexture() == tex);
  EXPECT_EQ(own->mainTextureScale(), (Vector2{1, -1}));
  EXPECT_EQ(own->renderQueue(), 2500);
  EXPECT_TRUE(Ref<Material>(own));  // a live engine object

  // Each new value differs from the asset's, so a copy that still shared state with the asset
  // would fail one of the three checks that follow.
  own->set_renderQueue(3000);
  own->set_mainTextureScale({1, 1});
  own->set_mainTexture(nullptr);
  EXPECT_EQ(asset->renderQueue(), 2500);
  EXPECT_EQ(asset->mainTextureScale(), (Vector2{1, -1}));
  EXPECT_TRUE(asset->mainTexture() == tex);
  // The slot now holds the copy.
  EXPECT_EQ(r->sharedMaterial(), own);
}

TEST(Renderer, RenderersSharingAnAssetGetSeparateCopies) {
  Player player;
  Material* asset = Material::Create();
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
  a->set_sharedMaterial(asset);
  b->set_sharedMaterial(asset);
  // Only the copy of a is changed, and b's copy is first made after that. Its queue of 2000, the
  // value a new material starts with, shows that it came from the untouched asset.
  a->material()->set_renderQueue(3000);
  EXPECT_NE(a->material(), b->material());
  EXPECT_EQ(b->material()->renderQueue(), 2000);
  EXPECT_EQ(asset->renderQueue(), 2000);
}

TEST(Renderer, MaterialsCopiesEverySlotOnce) {
  Player player;
  Material* m0 = Material::Create("m0");
  Material* m1 = Material::Create("m1");
  // The two queues differ, 2000 for m0 and 2450 for m1, so the check on own[1] also proves that
  // the copies keep the order of the slots.
  m1->set_renderQueue(2450);
  auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
  r->set_sharedMaterials({m0, m1});

  const std::vector<Material*> own = r->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[0], m0);
  EXPECT_NE(own[1], m1);
  EXPECT_EQ(own[1]->renderQueue(), 2450);
  // The vectors compare by pointer: a second call must return the same two objects, and material()
  // must be the copy in slot 0.
  EXPECT_EQ(r->materials(), own);
  EXPECT_EQ(r->material(), own[0]);

  own[0]->set_renderQueue(3000);
  own[1]->set_renderQueue(3001);
  EXPECT_EQ(m0->renderQueue(), 2000);
  EXPECT_EQ(m1->renderQueue(), 2450);
}

TEST(Renderer, MaterialFirstThenMaterialsKeepsTheFirstCopy) {
  Player player;
  auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
  r->set_sharedMaterials({Material::Create("m0"), Material::Create("m1")});
  // Slot 0 already holds a copy when materials() runs. Copying it again would leave the caller
  // with a pointer to a material the renderer no longer uses.
  Material* first = r->material();
  const std::vector<Material*> own = r->materials();
  EXPECT_EQ(own[0], first);
}

TEST(Renderer, ANewSharedMaterialIsCopiedAfresh) {
  Player player;
  auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
  r->set_sharedMaterial(Material::Create("old"));
  Material* oldCopy = r->material();
  Material* replacement = Material::Create("new");
  replacement->set_renderQueue(2100);
  // Assigning a shared material must make the renderer forget its earlier copy, or material()
  // would go on returning the one made from "old". The queue of 2100 shows which asset the new
  // copy was made from.
  r->set_sharedMaterial(replacement);
  Material* newCopy = r->material();
  EXPECT_NE(newCopy, oldCopy);
  EXPECT_NE(newCopy, replacement);
  EXPECT_EQ(newCopy->renderQueue(), 2100);
}

TEST(Renderer, NoMaterialGivesNone) {
  Player player;
  auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
  EXPECT_EQ(r->material(), nullptr);
  EXPECT_TRUE(r->materials().empty());
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  // A destroyed asset leaves an empty slot, not a dangling one.
  Material* gone = Material::Create();
  r->set_sharedMaterial(gone);
  Object::DestroyImmediate(gone);
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  EXPECT_EQ(r->material(), nullptr);
}

TEST(Renderer, VisibleWhenEnabledOnAnActiveObject) {
  Player player;
  GameObject* go = GameObject::Create("r");
  auto* r = go->AddComponent<MeshRenderer>();
  EXPECT_TRUE(r->isVisible());
  r->set_enabled(false);
  EXPECT_FALSE(r->isVisible());
  r->set_enabled(true);
  // Deactivating the object hides the renderer but leaves its own flag alone, which is why
  // enabled() is still true at the end.
  go->SetActive(false);
  EXPECT_FALSE(r->isVisible());
  EXPECT_TRUE(r->enabled());
}

// The records of one kind as "path field=value" lines.
void Collect(Player& player, const std::string& kind, std::vector<std::string>* lines) {
  // The sink runs after this function has returned, so it captures the pointer and the kind by
  // value.
  player.SetTraceSink([lines, kind](const TraceRecord& r) {
    if (r.kind != kind) return;
    // The path goes first, or "-" when the record has none. dump() writes values as JSON, so
    // strings keep their quotes: component="MeshRenderer" value=false.
    std::string line = r.fields.value("path", std::string("-"));
    for (const auto& [key, value] : r.fields.items())
      if (key != "path") line += " " + key + "=" + value.dump();
    lines->push_back(line);
  });
}

TEST(Renderer, EnabledFlagChangesOfRenderersAndCollidersAreTraced) {
  RegisterEngineComponents();  // Instantiate copies registered components
  Player player;
  std::vector<std::string> records;
  std::vector<std::string>* lines = &records;
  Collect(player, "enabled", lines);
  GameObject* target = GameObject::Create("Target");
  GameObject* quad = GameObject::Create("Video");
  quad->transform()->SetParent(target->transform());
  auto* r = quad->AddComponent<MeshRenderer>();
  auto* c = quad->AddComponent<BoxCollider>();
  r->set_enabled(false);
  r->set_enabled(false);  // no change: no record
  c->set_enabled(false);
  c->set_enabled(true);
  r->set_enabled(true);
  EXPECT_EQ(*lines,
            (std::vector<std::string>{"Target/Video component=\"MeshRenderer\" value=false",
                                      "Target/Video component=\"BoxCollider\" value=false",
                                      "Target/Video component=\"BoxCollider\" value=true",
                                      "Target/Video component=\"MeshRenderer\" value=true"}));

  // Copies being made and templates take their flags silently.
  lines->clear();
  // This change is traced too, hence the second clear. It gives the original a flag other than the
  // default, so the copy's false must have been carried over by Instantiate.
  r->set_enabled(false);
  lines->clear();
  GameObject* copy = Object::Instantiate(target);
  ASSERT_EQ(copy->GetComponentsInChildren<MeshRenderer>().size(), 1u);
  EXPECT_FALSE(copy->GetComponentsInChildren<MeshRenderer>()[0]->enabled());
  GameObject* prefab = GameObject::Create("Template");
  prefab->AddComponent<MeshRenderer>();
  prefab->MarkPrefab();
  prefab->GetComponent<MeshRenderer>()->set_enabled(false);
  // gtest evaluates the streamed message only on failure, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(lines->empty()) << lines->front();
}

TEST(Renderer, TextureChangesOfARenderersOwnMaterialAreTracedWithItsPath) {
  Player player;
  std::vector<std::string> records;
  std::vector<std::string>* lines = &records;
  Collect(player, "texture", lines);
  Texture2D* play = Texture2D::Create(2, 2);
  play->set_resourcePath("icons/play");
  Texture2D* video = Texture2D::Create(0, 0);
  const int id = video->GetNativeTextureID();
  Material* asset = Material::Create("icon");
  asset->set_mainTexture(play);  // an asset: not on screen by itself
  GameObject* plane = GameObject::Create("Icon");
  auto* r = plane->AddComponent<MeshRenderer>();
  r->set_sharedMaterial(asset);
  r->material()->set_mainTexture(play);  // the copy already has it: no change
  r->material()->set_mainTexture(video);
  r->material()->set_mainTexture(nullptr);
  r->material()->set_mainTexture(play);
  // Four assignments give three records. A texture without a resource path is reported by its
  // native id, one with a path by that path, and the copy is named after its asset plus "
  // (Instance)".
  EXPECT_EQ(*lines, (std::vector<std::string>{
                        "Icon material=\"icon (Instance)\" textureId=" + std::to_string(id),
                        "Icon material=\"icon (Instance)\" texture=null",
                        "Icon material=\"icon (Instance)\" texture=\"icons/play\""}));
}

}  // namespace
}  // namespace engine
