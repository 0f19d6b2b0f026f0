#pragma once
// Image files to pixels: PNG through the image library, JPEG through FFmpeg
// (jpeg_decoder.h), both to 8-bit RGBA, top row first. The size is read from
// the header first and checked against the limits before anything is decoded.

#include <string>
#include <string_view>

#include "platform/engine/render/picture.h"

namespace engine {

// The largest image a project may hold: 8192 pixels a side and 16 M pixels in
// all (64 MB once decoded to RGBA).
inline constexpr int kMaxImageSide = 8192;
inline constexpr int kMaxImagePixels = 4096 * 4096;

// Decodes a PNG or JPEG file's bytes into `out`. Returns "" on success, else
// the reason (not an image of these formats, beyond the limits, corrupt).
std::string DecodeImage(std::string_view bytes, Picture& out);

}  // namespace engine
