#pragma once
// Materials: a main texture with its scale and a render queue.

#include <string>

#include "platform/engine/core/object.h"
#include "platform/engine/math/geometry.h"
#include "platform/engine/render/texture.h"

namespace engine {

class Renderer;

class Material final : public Object {
 public:
  static Material* Create(std::string name = "Material");
  // A new material with the same properties (the renderer's own copy).
  static Material* CreateCopy(const Material& source);

  Ref<Texture> mainTexture() const { return mainTexture_; }
  // On a renderer's own copy, a change of texture is traced (kind `texture`)
  // with the renderer's object path.
  void set_mainTexture(Ref<Texture> t);
  Vector2 mainTextureScale() const { return mainTextureScale_; }
  void set_mainTextureScale(Vector2 s) { mainTextureScale_ = s; }
  Vector2 mainTextureOffset() const { return mainTextureOffset_; }
  void set_mainTextureOffset(Vector2 o) { mainTextureOffset_ = o; }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  // The shader's queue (2000, geometry) unless set.
  int renderQueue() const { return renderQueue_; }
  void set_renderQueue(int q) { renderQueue_ = q; }
  std::string typeName() const override { return "Material"; }

  // The renderer that made this copy (Renderer::material), or none.
  Renderer* owner() const;
  void set_owner(Renderer* r);

 private:
  Ref<Renderer> owner_;
  Ref<Texture> mainTexture_;
  Vector2 mainTextureScale_ = Vector2::one();
  Vector2 mainTextureOffset_ = Vector2::zero();
  Color color_ = Color::white();
  int renderQueue_ = 2000;
};

}  // namespace engine
