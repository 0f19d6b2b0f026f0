#pragma once
// JPEG images, decoded with FFmpeg's JPEG decoder to RGBA, top row first. The
// image library's own JPEG decoder reads out of bounds on damaged files, and a
// project's images come from outside, so JPEG goes through the decoder that
// is made to take untrusted input.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whether the bytes start as a JPEG file does: FF, any FF fill bytes, D8.
bool IsJpeg(std::string_view bytes);

// The picture's size from its frame header, read without decoding. Returns
// "" when the file holds a frame header and then a scan (the image data),
// else what is missing.
std::string ReadJpegSize(std::string_view bytes, int& width, int& height);

// Decodes the picture into `rgba` (width * height * 4 bytes). `maxPixels`
// bounds what the decoder may allocate. Returns "" on success, else the reason.
std::string DecodeJpeg(std::string_view bytes, int64_t maxPixels, int& width, int& height,
                       std::vector<uint8_t>& rgba);

}  // namespace engine
