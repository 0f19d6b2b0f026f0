#pragma once
// A picture read back from the renderer: 8-bit RGBA, top row first, and the
// PNG file it is saved as.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math/geometry.h"

namespace engine {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at (x, y), top-left origin, as a colour in 0..1.
  Color PixelAt(int x, int y) const;
  // A hash of the size and pixels (FNV-1a, 64 bits, 16 hex digits): equal
  // pictures give equal hashes.
  std::string PixelHash() const;
  // Writes a PNG file; false with `error` set (naming the file) on failure.
  bool WritePng(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace engine
