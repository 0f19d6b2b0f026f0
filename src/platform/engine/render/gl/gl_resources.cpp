/*
 * Builds the GL ES 3 objects needed for drawing and keeps GL copies of engine textures and glyphs
 * in step with their sources. Init has to succeed first: it makes the shader program, the vertex
 * stream and the white fallback texture. BindFramebuffer then picks the target, SetProjection sets
 * the camera terms, and names from TextureOf and GlyphOf go into Draw. Both caches are keyed by
 * object address, so an entry also holds a reference that tells whether its object is still the
 * same one; Sweep drops entries whose object is gone.
 */
#include "platform/engine/render/gl/gl_resources.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {

namespace {

// The distance z goes out as w, so the GPU's divide shrinks far points: x = 2 with a scale of 1
// lands at 0.5 when z is 4. GLSL ES wants #version at the very start of the source, hence no
// newline after the opening parenthesis.
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aTexCoord;
uniform vec4 uProjection;
out vec2 vTexCoord;
void main() {
  vTexCoord = aTexCoord;
  gl_Position = vec4(aPosition.x * uProjection.x, aPosition.y * uProjection.y,
                     aPosition.z * uProjection.z + uProjection.w, aPosition.z);
}
)";

// With uSampling 1 the red channel becomes alpha over white. The cutout test sees alpha after the
// tint: texel alpha 0.5 under colour alpha 0.01 gives 0.005 and is discarded, writing neither
// colour nor depth.
const char* const kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec4 uColour;
uniform int uSampling;
uniform bool uCutout;
out vec4 fragColour;
void main() {
  vec4 texel = texture(uTexture, vTexCoord);
  if (uSampling == 1) texel = vec4(1.0, 1.0, 1.0, texel.r);
  vec4 colour = texel * uColour;
  if (uCutout && colour.a < 0.01) discard;
  fragColour = colour;
}
)";

// Sets `shader` even on failure, so the caller has to delete it either way. `error` may be null; a
// long log is cut to fit the buffer.
bool Compile(GLenum type, const char* source, GLuint& shader, std::string* error) {
  shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return true;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  if (error) *error = std::string("the renderer's shader does not compile: ") + log;
  return false;
}

// The texture's pixels as the formats GL ES takes them.
struct Upload {
  GLint internalFormat = GL_RGBA8;
  GLenum format = GL_RGBA;
  GLenum type = GL_UNSIGNED_BYTE;
  const void* data = nullptr;
  std::vector<uint8_t> converted;
  bool alphaOnly = false;
};

// Formats GL ES reads directly keep a pointer to the engine's pixels; the two with alpha first are
// rewritten as RGBA bytes. `data` survives the return because a moved vector keeps its heap
// buffer; a copied struct would still point into the original's.
Upload Prepare(const Texture2D& t) {
  Upload u;
  const std::vector<uint8_t>& p = t.pixels();
  u.data = p.data();
  const size_t n = static_cast<size_t>(t.width()) * static_cast<size_t>(t.height());
  switch (t.format()) {
    case TextureFormat::RGBA32:
      break;
    case TextureFormat::RGB24:
      u.internalFormat = GL_RGB8;
      u.format = GL_RGB;
      break;
    case TextureFormat::RGB565:
      u.internalFormat = GL_RGB565;
      u.format = GL_RGB;
      u.type = GL_UNSIGNED_SHORT_5_6_5;
      break;
    case TextureFormat::Alpha8:
      u.internalFormat = GL_R8;
      u.format = GL_RED;
      u.alphaOnly = true;
      break;
    case TextureFormat::ARGB32:
      u.converted.resize(n * 4);
      for (size_t i = 0; i < n; ++i) {
        u.converted[i * 4 + 0] = p[i * 4 + 1];
        u.converted[i * 4 + 1] = p[i * 4 + 2];
        u.converted[i * 4 + 2] = p[i * 4 + 3];
        u.converted[i * 4 + 3] = p[i * 4 + 0];
      }
      u.data = u.converted.data();
      break;
    case TextureFormat::ARGB4444:
      u.converted.resize(n * 4);
      for (size_t i = 0; i < n; ++i) {
        // Low byte first: bytes 0x34, 0xF2 make 0xF234, so a = 15, r = 2, g = 3, b = 4. Times 17
        // stretches 0..15 to exactly 0..255, here 255, 34, 51 and 68.
        const unsigned v = p[i * 2] | (p[i * 2 + 1] << 8);
        const unsigned a = (v >> 12) & 15, r = (v >> 8) & 15, g = (v >> 4) & 15, b = v & 15;
        u.converted[i * 4 + 0] = static_cast<uint8_t>(r * 17);
        u.converted[i * 4 + 1] = static_cast<uint8_t>(g * 17);
        u.converted[i * 4 + 2] = static_cast<uint8_t>(b * 17);
        u.converted[i * 4 + 3] = static_cast<uint8_t>(a * 17);
      }
      u.data = u.converted.data();
      break;
  }
  return u;
}

}  // namespace

bool Resources::Init(std::string* error) {
  GLuint vs = 0;
  GLuint fs = 0;
  const bool compiled = Compile(GL_VERTEX_SHADER, kVertexShader, vs, error) &&
                        Compile(GL_FRAGMENT_SHADER, kFragmentShader, fs, error);
  if (compiled) {
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
  }
  // Attached shaders live on until the program is deleted, so their names can go now. This comes
  // before the early return so that a failed compile leaves none behind.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  if (!compiled) return false;
  GLint linked = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (!linked) {
    if (error) *error = "the renderer's shader does not link";
    return false;
  }
  projection_ = glGetUniformLocation(program_, "uProjection");
  colour_ = glGetUniformLocation(program_, "uColour");
  sampling_ = glGetUniformLocation(program_, "uSampling");
  cutout_ = glGetUniformLocation(program_, "uCutout");
  glUseProgram(program_);
  // glUniform1i acts on the program in use. Unit 0 matches the GL_TEXTURE0 that Draw selects.
  glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  // The attribute pointers below record the buffer bound at that moment, so vbo_ has to be bound
  // first. Draw can later refill the same buffer without setting them again.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, s)));

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps; with one level only, the texture would be
  // incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Rows are tightly packed. Under the default alignment of 4, an RGB24 row of 3 pixels would be
  // read as 12 bytes instead of 9, skewing the image; one-byte glyph rows have the same need.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (glGetError() != GL_NO_ERROR) {
    if (error) *error = "the renderer's GL objects cannot be made";
    return false;
  }
  return true;
}

// The zero checks cover objects that were not made, as when Init stopped early or no framebuffer
// was bound.
Resources::~Resources() {
  for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.name);
  for (auto& [key, entry] : fonts_)
    for (auto& [glyphKey, glyph] : entry.glyphs)
      if (glyph.texture) glDeleteTextures(1, &glyph.texture);
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (colourBuffer_) glDeleteRenderbuffers(1, &colourBuffer_);
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (program_) glDeleteProgram(program_);
}

void Resources::BindFramebuffer(int width, int height) {
  if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // A change in either dimension remakes both buffers at the new size and loses their contents.
  if (width == fbWidth_ && height == fbHeight_) return;
  if (colourBuffer_) glDeleteRenderbuffers(1, &colourBuffer_);
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  glGenRenderbuffers(1, &colourBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depthBuffer_);
  fbWidth_ = width;
  fbHeight_ = height;
}

void Resources::Upload(TextureEntry& e, const Texture2D& t) {
  if (!e.name) glGenTextures(1, &e.name);
  glBindTexture(GL_TEXTURE_2D, e.name);
  // The full name is needed because plain Upload means the method here, not the struct.
  const ::engine::gl::Upload u = Prepare(t);
  glTexImage2D(GL_TEXTURE_2D, 0, u.internalFormat, t.width(), t.height(), 0, u.format, u.type,
               u.data);
  // Only level 0 is uploaded, so the filters are ones that need no mipmaps; modes other than Point
  // become linear.
  const GLint filter = t.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = t.wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (u.alphaOnly) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  }
  e.version = t.contentVersion();
  e.width = t.width();
  e.height = t.height();
  e.format = t.format();
  e.filter = t.filterMode();
  e.wrap = t.wrapMode();
}

GLuint Resources::TextureOf(const Texture2D* t) {
  // The length test keeps glTexImage2D from reading past the pixels: a 4 by 4 RGBA32 texture needs
  // 64 bytes. Widening to size_t before multiplying avoids int overflow.
  if (!t || t->width() <= 0 || t->height() <= 0 || t->pixelsReleased() ||
      t->pixels().size() < static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) *
                               static_cast<size_t>(BytesPerPixel(t->format())))
    return white_;
  auto it = textures_.find(t);
  if (it != textures_.end() && it->second.texture.lock() != t) {
    // The address was reused by another texture.
    glDeleteTextures(1, &it->second.name);
    textures_.erase(it);
    it = textures_.end();
  }
  if (it == textures_.end()) {
    TextureEntry entry;
    entry.texture = Ref<Texture2D>(const_cast<Texture2D*>(t));
    Upload(entry, *t);
    return textures_.emplace(t, entry).first->second.name;
  }
  TextureEntry& e = it->second;
  if (e.version != t->contentVersion() || e.width != t->width() || e.height != t->height() ||
      e.format != t->format() || e.filter != t->filterMode() || e.wrap != t->wrapMode())
    Upload(e, *t);
  return e.name;
}

// The returned reference points into a map, so later insertions leave it valid, but Sweep or a new
// font at the same address can end it.
const Resources::Glyph& Resources::GlyphOf(const Font& font, int pixelSize, char32_t cp) {
  FontEntry& f = fonts_[&font];
  if (f.font.lock() != &font) {
    for (auto& [key, glyph] : f.glyphs)
      if (glyph.texture) glDeleteTextures(1, &glyph.texture);
    f.glyphs.clear();
    f.font = Ref<Font>(const_cast<Font*>(&font));
  }
  // The slot is made before rendering, so a glyph that fails or is blank stays cached with texture
  // 0 and is not rendered again.
  auto [it, added] = f.glyphs.try_emplace({pixelSize, cp});
  if (!added) return it->second;
  Font::GlyphBitmap bitmap;
  Glyph& glyph = it->second;
  if (!font.RenderGlyph(cp, pixelSize, bitmap) || bitmap.width <= 0 || bitmap.height <= 0)
    return glyph;
  glGenTextures(1, &glyph.texture);
  glBindTexture(GL_TEXTURE_2D, glyph.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, bitmap.width, bitmap.height, 0, GL_RED, GL_UNSIGNED_BYTE,
               bitmap.coverage.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glyph.width = bitmap.width;
  glyph.height = bitmap.height;
  glyph.left = bitmap.left;
  glyph.top = bitmap.top;
  return glyph;
}

void Resources::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.texture) {
      glDeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (!it->second.font) {
      for (auto& [key, glyph] : it->second.glyphs)
        if (glyph.texture) glDeleteTextures(1, &glyph.texture);
      it = fonts_.erase(it);
    } else {
      ++it;
    }
  }
}

// The values stay in the program until the next call. For near 1 and far 3, a = 2 and b = -3 put z
// = 1 at depth (2 - 3) / 1 = -1 and z = 3 at (6 - 3) / 3 = 1.
void Resources::SetProjection(float sx, float sy, float a, float b) {
  glUseProgram(program_);
  glUniform4f(projection_, sx, sy, a, b);
}

void Resources::Draw(const std::vector<Vertex>& vertices, GLuint texture, Sampling sampling,
                     Color color, bool alphaCutout) {
  if (vertices.empty()) return;
  glUseProgram(program_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  // Name 0 draws as solid white times the colour, so a blank glyph, whose texture is 0, has to be
  // skipped by the caller.
  glBindTexture(GL_TEXTURE_2D, texture ? texture : white_);
  glUniform4f(colour_, color.r, color.g, color.b, color.a);
  glUniform1i(sampling_, static_cast<int>(sampling));
  glUniform1i(cutout_, alphaCutout ? 1 : 0);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

}  // namespace engine::gl
