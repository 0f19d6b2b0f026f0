/*
 * Turns the bytes of a PNG or JPEG into an RGBA picture. The leading bytes choose the decoder, the
 * header's size is checked against the limits, and only then are pixels decoded. The decoded size
 * must match the header before the picture's width and height are set, so they change only on
 * success.
 */
#include "platform/engine/resources/image_decoder.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/engine/resources/jpeg_decoder.h"

// The image library's declarations (PNG); its code is in stb_image_impl.cpp.
#define STBI_NO_STDIO
#include <stb_image.h>

namespace engine {

std::string DecodeImage(std::string_view bytes, Picture& out) {
  // The PNG library takes the length as an int.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    return "the file is too large";
  const auto* encoded = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  const bool jpeg = IsJpeg(bytes);
  // The header first: the size decides whether the image is decoded at all.
  int w = 0, h = 0, channels = 0;
  if (jpeg) {
    const std::string missing = ReadJpegSize(bytes, w, h);
    if (!missing.empty()) return missing;
  } else if (!stbi_info_from_memory(encoded, length, &w, &h, &channels)) {
    return std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")";
  }
  if (w <= 0 || h <= 0)
    return "the image has no pixels (" + std::to_string(w) + "x" + std::to_string(h) + ")";
  // Both limits are needed: 8192x8192 passes the side test but has 67108864 pixels, four times the
  // total allowed, while 8192x2048 just fits. The product is taken in 64 bits so that it can't
  // overflow.
  if (w > kMaxImageSide || h > kMaxImageSide ||
      static_cast<int64_t>(w) * h > static_cast<int64_t>(kMaxImagePixels)) {
    return "the image is " + std::to_string(w) + "x" + std::to_string(h) +
           " pixels, beyond the limit of " + std::to_string(kMaxImageSide) + " a side and " +
           std::to_string(kMaxImagePixels) + " in all";
  }
  int decodedW = 0, decodedH = 0;
  if (jpeg) {
    const std::string failed = DecodeJpeg(bytes, kMaxImagePixels, decodedW, decodedH, out.rgba);
    if (!failed.empty()) return failed;
  } else {
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count.
    stbi_uc* data = stbi_load_from_memory(encoded, length, &decodedW, &decodedH, &channels, 4);
    if (!data) return stbi_failure_reason();
    // The buffer is sized by the decoded dimensions, so copying by the header's is valid only when
    // they agree. It is freed either way.
    if (decodedW == w && decodedH == h)
      out.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    stbi_image_free(data);
  }
  if (decodedW != w || decodedH != h) {
    out.rgba.clear();
    return "the image's size differs from its header";
  }
  out.width = w;
  out.height = h;
  return "";
}

}  // namespace engine
