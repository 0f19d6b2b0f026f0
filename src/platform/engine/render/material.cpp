#include "platform/engine/render/material.h"

#include <memory>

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

}  // namespace engine
