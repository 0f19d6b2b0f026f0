#pragma once
// GL objects of one renderer: the shader, the off-screen framebuffer, the
// textures uploaded from engine textures and glyphs, and a vertex stream.
// Everything here runs with the renderer's context current.

#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/gui/font.h"
#include "platform/engine/math/geometry.h"
#include "platform/engine/render/texture.h"

namespace engine::gl {

// A vertex as the shader takes it: a position (camera space for meshes, with
// z the distance ahead; normalised device x, y and z = 1 for screen quads)
// and a texture coordinate (top-left origin, as the texture's rows lie).
struct Vertex {
  float x, y, z;
  float s, t;
};

// How the fragment shader reads the bound texture.
enum class Sampling : int { Colour = 0, Coverage = 1 };

class Resources {
 public:
  // Compiles the shader and makes the fixed objects; false with `error` set.
  bool Init(std::string* error);
  ~Resources();

  // The framebuffer, at least `width` by `height`, bound.
  void BindFramebuffer(int width, int height);

  // The GL texture of an engine texture, uploaded again when its pixels
  // changed; the white texture for none or for one without pixels.
  GLuint TextureOf(const Texture2D* texture);
  GLuint WhiteTexture() const { return white_; }
  // A glyph's coverage texture (0 when the glyph draws nothing) and its bitmap metrics.
  struct Glyph {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
  };
  const Glyph& GlyphOf(const Font& font, int pixelSize, char32_t codepoint);
  // Drops textures of engine textures and fonts that no longer exist.
  void Sweep();

  // Projection: clip = (x * sx, y * sy, z * a + b, z).
  void SetProjection(float sx, float sy, float a, float b);
  // Draws triangles with a texture and a colour.
  void Draw(const std::vector<Vertex>& vertices, GLuint texture, Sampling sampling, Color color,
            bool alphaCutout);

 private:
  struct TextureEntry {
    Ref<Texture2D> texture;
    GLuint name = 0;
    uint64_t version = 0;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
  };
  struct FontEntry {
    Ref<Font> font;
    std::map<std::pair<int, char32_t>, Glyph> glyphs;
  };
  void Upload(TextureEntry& entry, const Texture2D& texture);

  GLuint program_ = 0;
  GLint projection_ = -1;
  GLint colour_ = -1;
  GLint sampling_ = -1;
  GLint cutout_ = -1;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint white_ = 0;
  GLuint framebuffer_ = 0;
  GLuint colourBuffer_ = 0;
  GLuint depthBuffer_ = 0;
  int fbWidth_ = 0;
  int fbHeight_ = 0;
  std::map<const Texture2D*, TextureEntry> textures_;
  std::map<const Font*, FontEntry> fonts_;
};

}  // namespace engine::gl
