#pragma once
// A TrueType or OpenType font resource, measured with FreeType so that GUI
// layout has real text sizes. A font has a pixel size (16 by default, or set
// by the font descriptor it was loaded from); every measurement can ask for
// another size. Widths use the unhinted advances plus kerning, so they are
// fractional pixels.
//
// Loaded as a resource from ".ttf" and ".otf" files (at the default size) and
// from ".font" descriptors, which name a font file and a size (see
// docs/gui-skin-format.md).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/object.h"
#include "platform/engine/math/vector.h"

namespace engine {

class Font final : public Object {
 public:
  static constexpr int kDefaultSize = 16;

  Font();
  ~Font() override;

  // Reads a font file. On failure returns nullptr and, if `error` is given,
  // sets it to a message naming the file and the reason.
  static Font* LoadFromFile(const std::string& filePath, int size = kDefaultSize,
                            std::string* error = nullptr);
  // The engine's default font (used when neither a style nor the skin names
  // one): DejaVu Sans when the system has it, else a built-in face with fixed
  // metrics (every character 0.5 em wide). Created on first use.
  static Font* Default();

  int size() const { return size_; }
  const std::string& filePath() const { return filePath_; }
  // False for the built-in fallback face, which has no font file.
  bool hasFace() const { return face_ != nullptr; }
  std::string typeName() const override { return "Font"; }

  // Metrics in pixels at `pixelSize` (0: the font's own size).
  float LineHeight(int pixelSize = 0) const;
  float Ascent(int pixelSize = 0) const;
  // Width of one line of UTF-8 text (newlines are not interpreted).
  float MeasureWidth(std::string_view line, int pixelSize = 0) const;
  // Size of the text with one line per paragraph ('\n' separates paragraphs).
  Vector2 CalcSize(std::string_view text, int pixelSize = 0) const;
  // Breaks the text into lines no wider than `maxWidth`: at '\n', then at
  // spaces, and inside a word that alone is wider. Every line holds at least
  // one character, so a tiny width still makes progress. Spaces at a break
  // are dropped.
  // The lines are the font's own, kept for the text laid out again in the
  // next passes: valid until the next wrap on this font.
  const std::vector<std::string>& WrapLines(std::string_view text, float maxWidth,
                                            int pixelSize = 0) const;
  // The wrapped lines with the width of each, as MeasureWidth gives it; same lifetime.
  struct WrappedText {
    std::vector<std::string> lines;
    std::vector<float> widths;
  };
  const WrappedText& Wrap(std::string_view text, float maxWidth, int pixelSize = 0) const;
  // Size of the wrapped text: the widest line by the line count times the line height.
  Vector2 CalcWrappedSize(std::string_view text, float maxWidth, int pixelSize = 0) const;

  // --- drawing ---
  // A character of a line and its pen position from the line's start, in
  // pixels; the same advances and kerning as MeasureWidth.
  struct PlacedGlyph {
    char32_t codepoint = 0;
    float x = 0.0f;
  };
  std::vector<PlacedGlyph> PlaceGlyphs(std::string_view line, int pixelSize = 0) const;
  // A glyph's 8-bit coverage, `width` by `height`, top row first; its top-left
  // corner lies `left` pixels right of the pen and `top` pixels above the baseline.
  struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<unsigned char> coverage;
  };
  // Renders a glyph at a pixel size (0: the font's own). False for the
  // built-in face, which has no outlines, and for a glyph FreeType cannot load.
  bool RenderGlyph(char32_t codepoint, int pixelSize, GlyphBitmap& out) const;

 private:
  struct Library;
  int EffectiveSize(int pixelSize) const;
  // In em: scaled by the pixel size by the caller. Both are cached per font
  // (unhinted metrics scale with the size): every GUI pass measures the same
  // labels again, and FreeType's lookups cost far more than a table read.
  float Advance(char32_t codepoint) const;
  float Kerning(char32_t left, char32_t right) const;
  unsigned GlyphIndex(char32_t codepoint) const;
  Vector2 MeasureSize(std::string_view text, int pixelSize) const;  // CalcSize, uncached
  void WrapInto(WrappedText& out, std::string_view text, float maxWidth, int px) const;
  // A width being summed in em, and the character it ends with (for kerning).
  struct Run {
    float em = 0.0f;
    char32_t last = 0;
  };
  void Extend(Run& run, std::string_view text) const;

  struct SizeEntry {
    std::string text;
    int size = 0;
    uint64_t lastUse = 0;
    Vector2 value;
  };
  struct WrapEntry {
    std::string text;
    int size = 0;
    float maxWidth = -1.0f;
    uint64_t lastUse = 0;
    WrappedText wrapped;
  };
  static constexpr size_t kAsciiCount = 128;

  std::shared_ptr<Library> library_;
  void* face_ = nullptr;  // FT_Face, kept opaque here
  int size_ = kDefaultSize;
  std::string filePath_;
  bool hasKerning_ = false;
  // Advances and glyph indices: a table for ASCII, a map for the rest. A
  // negative advance marks an ASCII entry not yet looked up.
  mutable std::array<float, kAsciiCount> asciiAdvances_{};
  mutable std::array<unsigned, kAsciiCount> asciiGlyphs_{};
  mutable std::unordered_map<char32_t, std::pair<unsigned, float>> otherGlyphs_;
  // Kerning of ASCII pairs (kAsciiCount squared, NaN: not yet looked up;
  // allocated on first use) and of every other pair by both code points.
  mutable std::vector<float> asciiKerning_;
  mutable std::unordered_map<uint64_t, float> otherKerning_;
  // Recent wraps, reused while the same text is laid out at the same width;
  // the least recently used entry makes room.
  mutable std::array<WrapEntry, 32> wrapCache_;
  mutable uint64_t wrapClock_ = 0;
  // Recent unwrapped sizes (a layout measures every label's natural width
  // each frame), least recently used out first.
  mutable std::array<SizeEntry, 32> sizeCache_;
  mutable uint64_t sizeClock_ = 0;
};

// Registers the ".ttf", ".otf" and ".font" resource loaders (idempotent).
void RegisterFontLoaders();

}  // namespace engine
