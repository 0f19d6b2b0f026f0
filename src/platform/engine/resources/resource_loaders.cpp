// The engine's own resource loaders: images (PNG and JPEG, decoded to RGBA32,
// top row first) and text assets.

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
#include "platform/engine/resources/resources.h"
#include "platform/engine/resources/text_asset.h"

// The image library's declarations; its code is in stb_image_impl.cpp.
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

// The Huffman tables of a JPEG file hold at most 256 codes each; the image
// library's decoder trusts the counts and writes past its table when they add
// up to more, so such a file is refused before it decodes. Every FF C4 (the
// table marker) of the file is looked at, wherever the decoder's resync after
// garbage might find it: coded data never holds one (an FF there is followed
// by 00), so a sound file passes.
bool JpegHuffmanTablesFit(const std::string& bytes) {
  // Past the end the decoder reads zeros.
  const auto byte = [&bytes](size_t i) {
    return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
  };
  // The start marker as the decoder reads markers: FF, any number of FF fill
  // bytes, then D8.
  if (byte(0) != 0xFF) return true;  // not a JPEG
  size_t start = 1;
  while (start < bytes.size() && byte(start) == 0xFF) ++start;
  if (byte(start) != 0xD8) return true;  // not a JPEG
  for (size_t at = start + 1; at + 1 < bytes.size(); ++at) {
    if (byte(at) != 0xFF || byte(at + 1) != 0xC4) continue;
    // As the decoder reads them: tables while the segment's length lasts,
    // the last one possibly running past it.
    long left = static_cast<long>((static_cast<size_t>(byte(at + 2)) << 8) | byte(at + 3)) - 2;
    for (size_t table = at + 4; left > 0 && table < bytes.size();) {
      size_t codes = 0;
      for (size_t i = 0; i < 16; ++i) codes += byte(table + 1 + i);
      if (codes > 256) return false;
      table += 17 + codes;
      left -= static_cast<long>(17 + codes);
    }
  }
  return true;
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
  if (!JpegHuffmanTablesFit(bytes))
    return refuse("a corrupt JPEG (a Huffman table of more than 256 codes)");
  // The header first: the size decides whether the image is decoded at all.
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(encoded, length, &w, &h, &channels)) {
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
  stbi_uc* data = stbi_load_from_memory(encoded, length, &decodedW, &decodedH, &channels, 4);
  if (!data) return refuse(stbi_failure_reason());
  if (decodedW != w || decodedH != h) {
    stbi_image_free(data);
    return refuse("the image's size differs from its header");
  }
  Texture2D* tex = Texture2D::Create(w, h, TextureFormat::RGBA32, true);
  std::memcpy(tex->pixels().data(), data, tex->pixels().size());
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
