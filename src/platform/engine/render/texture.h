#pragma once
// Textures. Every texture can be given a native id, through which a plug-in
// finds it again to resize and fill it (NativeTextures).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/object.h"

namespace engine {

// The engine's format values.
enum class TextureFormat : int {
  Alpha8 = 1,
  ARGB4444 = 2,
  RGB24 = 3,
  RGBA32 = 4,
  ARGB32 = 5,
  RGB565 = 7
};
enum class FilterMode : int { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode : int { Repeat = 0, Clamp = 1 };

int BytesPerPixel(TextureFormat f);

class Texture : public Object {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode() const { return filterMode_; }
  void set_filterMode(FilterMode m) { filterMode_ = m; }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void set_wrapMode(TextureWrapMode m) { wrapMode_ = m; }
  // A stable non-zero id for this texture, assigned on first call.
  int GetNativeTextureID();
  // The id given so far, without assigning one (0: none yet).
  bool hasNativeTextureID() const { return nativeId_ != 0; }
  int nativeTextureID() const { return nativeId_; }
  std::string typeName() const override { return "Texture"; }

 protected:
  void OnEngineDestroy() override;
  int width_ = 0;
  int height_ = 0;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  int nativeId_ = 0;
};

class Texture2D final : public Texture {
 public:
  // A new texture asset of this size and format (pixels zeroed).
  static Texture2D* Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                           bool mipmap = true);
  TextureFormat format() const { return format_; }
  bool mipmap() const { return mipmap_; }
  // Changes size (and format); pixel contents are zeroed.
  void Resize(int width, int height, TextureFormat format);
  // Row-major pixels, top row first, BytesPerPixel(format) each.
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Bumped by whoever writes the pixels, so readers can see a change.
  uint64_t contentVersion() const { return contentVersion_; }
  void MarkChanged() { ++contentVersion_; }
  // Frees the pixel memory (Resources::UnloadAsset); size and format stay.
  void ReleasePixels();
  bool pixelsReleased() const { return released_; }
  // Resource path it was loaded from ("" when made in code).
  const std::string& resourcePath() const { return resourcePath_; }
  void set_resourcePath(std::string p) { resourcePath_ = std::move(p); }
  std::string typeName() const override { return "Texture2D"; }

 private:
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipmap_ = true;
  bool released_ = false;
  std::vector<uint8_t> pixels_;
  uint64_t contentVersion_ = 0;
  std::string resourcePath_;
};

// Lookup of textures by native id, for plug-ins.
struct NativeTextures {
  // The live texture of the current run with this id, or nullptr. Each run
  // numbers its textures' ids from 1.
  static Texture2D* Find(int nativeId);
};

// The engine's graphics state cache.
struct GL {
  static void InvalidateState();
  static uint64_t invalidations();
};

}  // namespace engine
