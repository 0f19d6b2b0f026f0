/*
 * Reads, fingerprints and saves a block of RGBA pixels. Saving encodes the PNG in memory through a
 * callback that collects the encoder's output, and only then opens the file. A failed encoding
 * therefore leaves an existing file as it was.
 */
#include "platform/engine/render/picture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace engine {

Color Picture::PixelAt(int x, int y) const {
  // Outside the picture the answer is transparent black, not an error.
  if (x < 0 || y < 0 || x >= width || y >= height) return Color(0, 0, 0, 0);
  // Four bytes a pixel: in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return Color(rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f);
}

std::string Picture::PixelHash() const {
  uint64_t h = 14695981039346656037ull;
  auto mix = [&h](uint8_t b) {
    h ^= b;
    h *= 1099511628211ull;
  };
  // The size goes in first, so a 2x3 and a 3x2 picture with the same bytes are hashed from
  // different input. Shifting out the low byte first keeps the result independent of the machine's
  // byte order.
  for (int v : {width, height})
    for (int k = 0; k < 4; ++k) mix(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
  for (uint8_t b : rgba) mix(b);
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

namespace {
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool Picture::WritePng(const std::string& path, std::string* error) const {
  auto fail = [&](const std::string& reason) {
    if (error) *error = path + ": " + reason;
    return false;
  };
  if (empty() || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return fail("no picture to write");
  std::vector<uint8_t> png;
  if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4))
    return fail("cannot encode the picture as PNG");
  // Written whole or not at all: a partial file is removed.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return fail(std::string("cannot create the file: ") + std::strerror(errno));
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // Closing flushes buffered data, so a full disk may show only here. It runs even after a short
  // write, so the handle is released before the file is removed.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    std::remove(path.c_str());
    return fail("cannot write the file");
  }
  return true;
}

}  // namespace engine
