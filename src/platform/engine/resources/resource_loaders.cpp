// The engine's own resource loaders: images (PNG through the image library,
// JPEG through FFmpeg, both decoded to RGBA32, top row first) and text assets.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/core/debug.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/resources/jpeg_decoder.h"
#include "platform/engine/resources/resources.h"
#include "platform/engine/resources/text_asset.h"

// The image library's declarations (PNG); its code is in stb_image_impl.cpp.
#define STBI_NO_STDIO
#include <stb_image.h>

namespace engine {

namespace {

// The largest image a project may hold: 8192 pixels a side and 16 M pixels in
// all (64 MB once decoded to RGBA).
constexpr int kMaxImageSide = 8192;
constexpr int kMaxImagePixels = 4096 * 4096;

// The asset's name: the last segment of its resource path.
std::string AssetName(const std::string& resourcePath) {
  const size_t slash = resourcePath.rfind('/');
  return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

// The file as log lines name it: relative to the resources folder, so that a
// run's log does not depend on where the project lies.
std::string ShownName(const std::string& filePath, const std::string& resourcePath) {
  const size_t dot = filePath.rfind('.');
  const size_t slash = filePath.rfind('/');
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return resourcePath + (hasExt ? filePath.substr(dot) : "");
}

bool ReadFile(const std::string& filePath, std::string& out) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

Object* LoadImage(const std::string& filePath, const std::string& resourcePath) {
  std::string bytes;
  if (!ReadFile(filePath, bytes)) {
    Debug::LogWarning("Resources: cannot read '" + ShownName(filePath, resourcePath) + "'");
    return nullptr;
  }
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    Debug::LogWarning("Resources: image '" + ShownName(filePath, resourcePath) + "' is too large");
    return nullptr;
  }
  const auto* encoded = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  auto refuse = [&](const std::string& reason) -> Object* {
    Debug::LogWarning("Resources: cannot decode image '" + ShownName(filePath, resourcePath) +
                      "': " + reason);
    return nullptr;
  };
  const bool jpeg = IsJpeg(bytes);
  // The header first: the size decides whether the image is decoded at all.
  int w = 0, h = 0, channels = 0;
  if (jpeg) {
    const std::string missing = ReadJpegSize(bytes, w, h);
    if (!missing.empty()) return refuse(missing);
  } else if (!stbi_info_from_memory(encoded, length, &w, &h, &channels)) {
    return refuse(std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")");
  }
  if (w <= 0 || h <= 0) {
    return refuse("the image has no pixels (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  }
  if (w > kMaxImageSide || h > kMaxImageSide ||
      static_cast<int64_t>(w) * h > static_cast<int64_t>(kMaxImagePixels)) {
    return refuse("the image is " + std::to_string(w) + "x" + std::to_string(h) +
                  " pixels, beyond the limit of " + std::to_string(kMaxImageSide) + " a side and " +
                  std::to_string(kMaxImagePixels) + " in all");
  }
  int decodedW = 0, decodedH = 0;
  std::vector<uint8_t> jpegPixels;
  stbi_uc* data = nullptr;
  if (jpeg) {
    const std::string failed = DecodeJpeg(bytes, kMaxImagePixels, decodedW, decodedH, jpegPixels);
    if (!failed.empty()) return refuse(failed);
  } else {
    data = stbi_load_from_memory(encoded, length, &decodedW, &decodedH, &channels, 4);
    if (!data) return refuse(stbi_failure_reason());
  }
  if (decodedW != w || decodedH != h) {
    stbi_image_free(data);
    return refuse("the image's size differs from its header");
  }
  Texture2D* tex = Texture2D::Create(w, h, TextureFormat::RGBA32, true);
  std::memcpy(tex->pixels().data(), jpeg ? jpegPixels.data() : data, tex->pixels().size());
  stbi_image_free(data);
  tex->set_name(AssetName(resourcePath));
  tex->set_resourcePath(resourcePath);
  return tex;
}

Object* LoadText(const std::string& filePath, const std::string& resourcePath) {
  std::string text;
  if (!ReadFile(filePath, text)) {
    Debug::LogWarning("Resources: cannot read '" + ShownName(filePath, resourcePath) + "'");
    return nullptr;
  }
  return TextAsset::Create(std::move(text), AssetName(resourcePath));
}

}  // namespace

void AddBuiltinResourceLoaders(std::map<std::string, Resources::Loader>& into) {
  into[".png"] = LoadImage;
  into[".jpg"] = LoadImage;
  into[".txt"] = LoadText;
  into[".md"] = LoadText;
}

}  // namespace engine
