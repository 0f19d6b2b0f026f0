/*
 * Manages texture storage and the native ids by which plug-ins find textures. An id is entered in
 * the current world's registry when first asked for, looked up by NativeTextures::Find and removed
 * when the texture is destroyed. Creating, resizing and releasing keep the pixel buffer in step
 * with size, format and the released flag. A separate counter records requests to invalidate the
 * graphics state.
 */
#include "platform/engine/render/texture.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/engine/core/world.h"

namespace engine {

namespace {

// Native ids handed out to plug-ins, a module of the run's world: each run
// numbers from 1. An id is never given to a second texture in a run, so a
// plug-in holding the id of a destroyed texture finds nothing rather than some
// newer texture.
struct NativeRegistry {
  std::unordered_map<int, ObjectHandle> byId;
  int nextId = 1;
};

NativeRegistry& Natives() {
  return World::Current().module<NativeRegistry>();
}

// One counter for the whole process, unlike the ids, which belong to a world.
uint64_t& InvalidationCount() {
  static uint64_t count = 0;
  return count;
}

// Widened before multiplying, so large sizes don't overflow int. A 2x3 RGB24 texture takes 2 * 3 *
// 3 = 18 bytes.
size_t PixelBytes(int width, int height, TextureFormat format) {
  return static_cast<size_t>(width) * static_cast<size_t>(height) *
         static_cast<size_t>(BytesPerPixel(format));
}

void CheckSize(int width, int height) {
  if (width < 0 || height < 0)
    throw std::invalid_argument("Texture2D: negative size " + std::to_string(width) + "x" +
                                std::to_string(height));
}

}  // namespace

int BytesPerPixel(TextureFormat f) {
  switch (f) {
    case TextureFormat::Alpha8:
      return 1;
    case TextureFormat::ARGB4444:
    case TextureFormat::RGB565:
      return 2;
    case TextureFormat::RGB24:
      return 3;
    case TextureFormat::RGBA32:
    case TextureFormat::ARGB32:
      return 4;
  }
  return 4;
}

int Texture::GetNativeTextureID() {
  if (nativeId_ == 0) {
    NativeRegistry& reg = Natives();
    // Zero means "no id yet", which is why numbering starts at 1.
    nativeId_ = reg.nextId++;
    reg.byId[nativeId_] = handle();
  }
  return nativeId_;
}

void Texture::OnEngineDestroy() {
  if (nativeId_ != 0) {
    // Looks for the registry without requiring one, as the texture may be destroyed when the
    // current world has none.
    if (auto* natives = World::FindCurrent<NativeRegistry>()) natives->byId.erase(nativeId_);
    nativeId_ = 0;
  }
  Object::OnEngineDestroy();
}

Texture2D* Texture2D::Create(int width, int height, TextureFormat format, bool mipmap) {
  CheckSize(width, height);
  auto* tex = ObjectRegistry::Current().Adopt(std::make_unique<Texture2D>());
  tex->width_ = width;
  tex->height_ = height;
  tex->format_ = format;
  tex->mipmap_ = mipmap;
  tex->pixels_.assign(PixelBytes(width, height, format), 0);
  return tex;
}

void Texture2D::Resize(int width, int height, TextureFormat format) {
  // Checked before any member changes, so a negative size throws and leaves the texture intact.
  CheckSize(width, height);
  width_ = width;
  height_ = height;
  format_ = format;
  pixels_.assign(PixelBytes(width, height, format), 0);
  // The buffer exists again, so a texture whose pixels were released becomes usable once more.
  released_ = false;
  MarkChanged();
}

void Texture2D::ReleasePixels() {
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(pixels_);
  released_ = true;
  MarkChanged();
}

Texture2D* NativeTextures::Find(int nativeId) {
  NativeRegistry* reg = World::FindCurrent<NativeRegistry>();
  if (!reg) return nullptr;
  auto it = reg->byId.find(nativeId);
  if (it == reg->byId.end()) return nullptr;
  // The registry holds textures of every type, so an id belonging to something other than a
  // Texture2D gives null.
  return dynamic_cast<Texture2D*>(Object::Resolve(it->second));
}

void GL::InvalidateState() {
  ++InvalidationCount();
}
uint64_t GL::invalidations() {
  return InvalidationCount();
}

}  // namespace engine
