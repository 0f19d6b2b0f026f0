#include "platform/engine/render/material.h"

#include <memory>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/render/renderer.h"

namespace engine {

Material* Material::Create(std::string name) {
  auto* m = ObjectRegistry::Current().Adopt(std::make_unique<Material>());
  m->set_name(std::move(name));
  return m;
}

Material* Material::CreateCopy(const Material& source) {
  auto* m = ObjectRegistry::Current().Adopt(std::make_unique<Material>());
  m->set_name(source.name() + " (Instance)");
  m->mainTexture_ = source.mainTexture_;
  m->mainTextureScale_ = source.mainTextureScale_;
  m->mainTextureOffset_ = source.mainTextureOffset_;
  m->color_ = source.color_;
  m->renderQueue_ = source.renderQueue_;
  return m;
}

Renderer* Material::owner() const {
  return owner_.lock();
}

void Material::set_owner(Renderer* r) {
  owner_ = r;
}

namespace {

// How the trace names a texture: its resource path, else its name, else
// nothing (a texture made in code is known by its native id).
std::string TextureName(const Texture& t) {
  if (auto* t2 = dynamic_cast<const Texture2D*>(&t); t2 && !t2->resourcePath().empty())
    return t2->resourcePath();
  return t.name();
}

}  // namespace

void Material::set_mainTexture(Ref<Texture> t) {
  const Texture* before = mainTexture_.lock();
  mainTexture_ = t;
  const Texture* after = t.lock();
  if (before == after || !Trace::enabled() || Player::Current().inBatch()) return;
  // Material assets (no owner) are set up by their loader, not seen on screen.
  const Renderer* r = owner();
  const GameObject* go = r ? r->gameObject() : nullptr;
  if (!go || go->isPrefab()) return;
  nlohmann::json fields = {{"path", go->hierarchyPath()}, {"material", name()}};
  if (!after) {
    fields["texture"] = nullptr;
  } else {
    if (std::string n = TextureName(*after); !n.empty()) fields["texture"] = n;
    if (after->hasNativeTextureID()) fields["textureId"] = after->nativeTextureID();
  }
  Trace::Emit("texture", std::move(fields));
}

}  // namespace engine
