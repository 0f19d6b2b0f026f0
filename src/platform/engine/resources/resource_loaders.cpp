// The engine's own resource loaders: images (image_decoder.h: PNG and JPEG,
// decoded to RGBA32, top row first) and text assets.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/core/debug.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/resources/image_decoder.h"
#include "platform/engine/resources/resources.h"
#include "platform/engine/resources/text_asset.h"

namespace engine {

namespace {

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
  Picture image;
  const std::string failed = DecodeImage(bytes, image);
  if (!failed.empty()) {
    Debug::LogWarning("Resources: cannot decode image '" + ShownName(filePath, resourcePath) +
                      "': " + failed);
    return nullptr;
  }
  Texture2D* tex = Texture2D::Create(image.width, image.height, TextureFormat::RGBA32, true);
  std::memcpy(tex->pixels().data(), image.rgba.data(), tex->pixels().size());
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
