/*
 * Loads fonts through FreeType, measures, wraps and rasterizes UTF-8 text with them, and registers
 * the font resource loaders. Text is decoded one code point at a time; a Run sums kerning and
 * advances in em, and the pixel size is multiplied in last, so one set of cached metrics serves
 * every size. CalcSize and Wrap also keep whole results in small least-recently-used tables. Const
 * methods fill these caches without a lock, so two threads must not use one font at once. A font
 * without a face has fixed metrics and draws no glyphs.
 */
#include "platform/engine/gui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/core/debug.h"
#include "platform/engine/resources/resources.h"
#include "platform/engine/scene/json_text.h"

namespace engine {

// One FreeType library shared by every live font; freed with the last one.
struct Font::Library {
  FT_Library lib = nullptr;
  ~Library() {
    if (lib) FT_Done_FreeType(lib);
  }
};

namespace {

// Metrics of the built-in face used when no font file is available, in em.
constexpr float kFallbackAdvance = 0.5f;
constexpr float kFallbackLineHeight = 1.2f;
constexpr float kFallbackAscent = 0.9f;
// Checked in LoadFromFile and again by the descriptor loader, which can then report the fault at
// "/size".
constexpr int kMaxFontSize = 1000;

FT_Face AsFace(void* f) {
  return static_cast<FT_Face>(f);
}

// Decodes one UTF-8 sequence at `i` (advancing it); a malformed byte is U+FFFD.
char32_t NextCodepoint(std::string_view s, size_t& i) {
  // Needs i < s.size(). One byte is consumed whatever it holds, so a caller's loop always moves
  // on.
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed; the next call starts with it, so a
    // character after a truncated one is still read.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 0x29 = 233, U+00E9.
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

std::string FtErrorText(FT_Error e) {
  // FreeType returns null here when it was built without error strings, hence the numeric text.
  const char* s = FT_Error_String(e);
  return s ? std::string(s) : "FreeType error " + std::to_string(e);
}

std::string LowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext;
}

}  // namespace

Font::Font() {
  // Zero cannot mark an empty entry, because a character may really have no advance.
  asciiAdvances_.fill(-1.0f);
}

Font::~Font() {
  // FreeType needs a face released before its library. Members are destroyed after this body, so
  // library_ still holds the library here.
  if (face_) FT_Done_Face(AsFace(face_));
}

Font* Font::LoadFromFile(const std::string& filePath, int size, std::string* error) {
  auto fail = [&](const std::string& reason) -> Font* {
    if (error) *error = filePath + ": " + reason;
    return nullptr;
  };
  if (size < 1 || size > kMaxFontSize)
    return fail("font size " + std::to_string(size) + " is outside 1 to " +
                std::to_string(kMaxFontSize));
  // A weak pointer lets the library go with the last font; a shared one in this static would keep
  // it for the whole process.
  static std::weak_ptr<Library> shared;
  std::shared_ptr<Library> library = shared.lock();
  if (!library) {
    library = std::make_shared<Library>();
    if (FT_Error e = FT_Init_FreeType(&library->lib)) {
      // A null handle keeps ~Library from closing a library that never started.
      library->lib = nullptr;
      return fail("cannot start FreeType: " + FtErrorText(e));
    }
    shared = library;
  }
  FT_Face face = nullptr;
  if (FT_Error e = FT_New_Face(library->lib, filePath.c_str(), 0, &face))
    return fail("not a readable TrueType or OpenType font (" + FtErrorText(e) + ")");
  // Every metric is divided by units_per_EM, so a face without it, such as a bitmap-only one,
  // cannot be measured.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    // No Font owns the face yet, so it has to be released by hand on this path.
    FT_Done_Face(face);
    return fail("not a scalable font");
  }
  auto font = std::make_unique<Font>();
  font->library_ = std::move(library);
  font->face_ = face;
  font->hasKerning_ = FT_HAS_KERNING(face);
  font->size_ = size;
  font->filePath_ = filePath;
  // The file's stem is a first name; the resource loaders replace it with the resource's own.
  font->set_name(std::filesystem::path(filePath).stem().string());
  // The registry takes ownership, and the caller gets a plain pointer it must not delete.
  return ObjectRegistry::Current().Adopt(std::move(font));
}

Font* Font::Default() {
  static Ref<Font> cached;
  // When the cached font is gone, the lookup below runs again and makes a new one.
  if (Font* f = cached.lock()) return f;
  static const char* const kCandidates[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
  };
  Font* font = nullptr;
  for (const char* path : kCandidates) {
    // A file that exists but fails to load leaves font null, and the next candidate is tried.
    if (std::filesystem::exists(path) && (font = LoadFromFile(path, kDefaultSize))) break;
  }
  if (!font) font = ObjectRegistry::Current().Adopt(std::make_unique<Font>());
  font->set_name("Default Font");
  cached = Ref<Font>(font);
  return font;
}

int Font::EffectiveSize(int pixelSize) const {
  // Zero and negative sizes both mean the font's own size.
  return pixelSize > 0 ? pixelSize : size_;
}

float Font::LineHeight(int pixelSize) const {
  const float px = static_cast<float>(EffectiveSize(pixelSize));
  if (!face_) return kFallbackLineHeight * px;
  const FT_Face f = AsFace(face_);
  // The face's height is in font units: 2384 units at 2048 per em and 16 px give 18.625 px. The
  // result is not rounded to whole pixels.
  return static_cast<float>(f->height) * px / static_cast<float>(f->units_per_EM);
}

float Font::Ascent(int pixelSize) const {
  const float px = static_cast<float>(EffectiveSize(pixelSize));
  if (!face_) return kFallbackAscent * px;
  const FT_Face f = AsFace(face_);
  return static_cast<float>(f->ascender) * px / static_cast<float>(f->units_per_EM);
}

unsigned Font::GlyphIndex(char32_t codepoint) const {
  if (codepoint < kAsciiCount) {
    // Called for its side effect of filling asciiGlyphs_. That needs a face, which Kerning checks
    // before it asks for an index.
    Advance(codepoint);
    return asciiGlyphs_[codepoint];
  }
  auto it = otherGlyphs_.find(codepoint);
  if (it != otherGlyphs_.end()) return it->second.first;
  Advance(codepoint);
  // Advance has just inserted the entry, so at() finds it.
  return otherGlyphs_.at(codepoint).first;
}

// The advance of a character in em (font units over units_per_EM), cached
// with its glyph index.
float Font::Advance(char32_t codepoint) const {
  // Line breaks take no room, so a stray '\r' does not widen a line. They return before the caches
  // and are never stored.
  if (codepoint == '\r' || codepoint == '\n') return 0.0f;
  if (!face_) return kFallbackAdvance;
  if (codepoint < kAsciiCount) {
    const float cached = asciiAdvances_[codepoint];
    if (cached >= 0.0f) return cached;
  } else {
    auto it = otherGlyphs_.find(codepoint);
    if (it != otherGlyphs_.end()) return it->second.second;
  }
  const FT_Face f = AsFace(face_);
  FT_Fixed advance = 0;
  const FT_UInt glyph = FT_Get_Char_Index(f, codepoint);
  // FT_LOAD_NO_SCALE gives the advance in font units whatever pixel size RenderGlyph last set. A
  // failure counts as 0 and is cached like any other value.
  if (FT_Get_Advance(f, glyph, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
  // An advance of 1139 units at 2048 per em is about 0.556 em, or 8.9 px at size 16.
  const float units = static_cast<float>(advance) / static_cast<float>(f->units_per_EM);
  if (codepoint < kAsciiCount) {
    asciiAdvances_[codepoint] = units;
    asciiGlyphs_[codepoint] = glyph;
  } else {
    otherGlyphs_.emplace(codepoint, std::make_pair(static_cast<unsigned>(glyph), units));
  }
  return units;
}

float Font::Kerning(char32_t left, char32_t right) const {
  if (!face_ || !hasKerning_) return 0.0f;
  float* slot = nullptr;
  if (left < kAsciiCount && right < kAsciiCount) {
    if (asciiKerning_.empty())
      asciiKerning_.assign(kAsciiCount * kAsciiCount, std::numeric_limits<float>::quiet_NaN());
    // One row of 128 entries per left character: 'A' (65) before 'V' (86) is entry 65 * 128 + 86 =
    // 8406.
    slot = &asciiKerning_[left * kAsciiCount + right];
    if (!std::isnan(*slot)) return *slot;
  } else {
    // A code point fits in 32 bits, so left in the high half and right in the low half give each
    // ordered pair its own key.
    const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = otherKerning_.find(key);
    if (it != otherKerning_.end()) return it->second;
  }
  const FT_Face f = AsFace(face_);
  FT_Vector delta{0, 0};
  float value = 0.0f;
  // GlyphIndex may add to the glyph caches but never touches asciiKerning_, so slot stays valid
  // across these calls. A failed lookup leaves the value 0, which is cached too.
  if (FT_Get_Kerning(f, GlyphIndex(left), GlyphIndex(right), FT_KERNING_UNSCALED, &delta) == 0)
    value = static_cast<float>(delta.x) / static_cast<float>(f->units_per_EM);
  if (slot != nullptr) {
    *slot = value;
  } else {
    otherKerning_.emplace((static_cast<uint64_t>(left) << 32) | right, value);
  }
  return value;
}

// The run carries its last character, so adding text in pieces gives the same kerning and the same
// sum as adding it at once. Wrapping relies on this.
void Font::Extend(Run& run, std::string_view text) const {
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodepoint(text, i);
    // A last of 0 means nothing has been added yet, so the first character gets no kerning.
    if (run.last) run.em += Kerning(run.last, cp);
    run.em += Advance(cp);
    run.last = cp;
  }
}

float Font::MeasureWidth(std::string_view line, int pixelSize) const {
  Run run;
  Extend(run, line);
  return run.em * static_cast<float>(EffectiveSize(pixelSize));
}

std::vector<Font::PlacedGlyph> Font::PlaceGlyphs(std::string_view line, int pixelSize) const {
  std::vector<PlacedGlyph> out;
  const float px = static_cast<float>(EffectiveSize(pixelSize));
  Run run;
  for (size_t i = 0; i < line.size();) {
    const char32_t cp = NextCodepoint(line, i);
    if (run.last) run.em += Kerning(run.last, cp);
    // The pen position is taken after kerning but before the character's own advance. With the
    // built-in face at 16 px, "abc" lands at 0, 8 and 16.
    out.push_back({cp, run.em * px});
    run.em += Advance(cp);
    run.last = cp;
  }
  return out;
}

bool Font::RenderGlyph(char32_t codepoint, int pixelSize, GlyphBitmap& out) const {
  // Cleared first, so a false return leaves an empty bitmap and not the previous glyph.
  out = GlyphBitmap{};
  if (!face_) return false;
  const FT_Face f = AsFace(face_);
  // This changes the size set on the shared face. Measuring is unaffected, since it reads unscaled
  // metrics only.
  if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(EffectiveSize(pixelSize))) != 0) return false;
  if (FT_Load_Char(f, codepoint, FT_LOAD_RENDER) != 0) return false;
  // The bitmap belongs to the face's glyph slot and is overwritten by the next load, so its pixels
  // are copied out below.
  const FT_Bitmap& bitmap = f->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = f->glyph->bitmap_left;
  out.top = f->glyph->bitmap_top;
  out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int row = 0; row < out.height; ++row) {
    // Rows in the source lie pitch bytes apart, which can be more than the width; copying row by
    // row packs them tightly.
    const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    std::copy(src, src + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(row) * out.width);
  }
  return true;
}

Vector2 Font::CalcSize(std::string_view text, int pixelSize) const {
  // Resolved before the lookup, so size 0 and the font's own size share one entry.
  const int px = EffectiveSize(pixelSize);
  // Advanced before use, so a filled entry has a lastUse of at least 1 and 0 marks an empty one.
  ++sizeClock_;
  SizeEntry* oldest = &sizeCache_[0];
  for (SizeEntry& e : sizeCache_) {
    if (e.lastUse != 0 && e.size == px && e.text == text) {
      e.lastUse = sizeClock_;
      return e.value;
    }
    // Empty entries have the lowest lastUse, so they are filled before any result is dropped.
    if (e.lastUse < oldest->lastUse) oldest = &e;
  }
  oldest->text.assign(text);
  oldest->size = px;
  oldest->lastUse = sizeClock_;
  oldest->value = MeasureSize(text, px);
  return oldest->value;
}

// With the built-in face at 16 px, "ab\ncde" has lines of 16 and 24 px and measures 24 by 38.4. A
// trailing '\n' adds an empty line to the height.
Vector2 Font::MeasureSize(std::string_view text, int pixelSize) const {
  float widest = 0.0f;
  int lines = 0;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    const std::string_view line =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    widest = std::max(widest, MeasureWidth(line, pixelSize));
    ++lines;
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  if (text.empty()) lines = 1;
  return Vector2(widest, LineHeight(pixelSize) * static_cast<float>(lines));
}

const std::vector<std::string>& Font::WrapLines(std::string_view text, float maxWidth,
                                                int pixelSize) const {
  return Wrap(text, maxWidth, pixelSize).lines;
}

const Font::WrappedText& Font::Wrap(std::string_view text, float maxWidth, int pixelSize) const {
  const int px = EffectiveSize(pixelSize);
  ++wrapClock_;
  // The same text is laid out in every pass of every frame: keep recent results.
  WrapEntry* oldest = &wrapCache_[0];
  for (WrapEntry& e : wrapCache_) {
    // maxWidth is compared exactly, so a layout whose width changes by a fraction wraps anew.
    if (e.lastUse != 0 && e.size == px && e.maxWidth == maxWidth && e.text == text) {
      e.lastUse = wrapClock_;
      return e.wrapped;
    }
    if (e.lastUse < oldest->lastUse) oldest = &e;
  }
  oldest->text.assign(text);
  oldest->size = px;
  oldest->maxWidth = maxWidth;
  oldest->lastUse = wrapClock_;
  // Overwrites the evicted entry's lines in place, which is why a reference from an earlier Wrap
  // may change its contents.
  WrapInto(oldest->wrapped, text, maxWidth, px);
  return oldest->wrapped;
}

// Fills each line greedily, word by word, then measures the finished lines. With the built-in face
// at 16 px and a maxWidth of 50, "hello world" breaks in two: "hello" takes 40 px, and adding "
// world" would make 88.
void Font::WrapInto(WrappedText& wrapped, std::string_view text, float maxWidth, int px) const {
  std::vector<std::string>& out = wrapped.lines;
  out.clear();
  const float scale = static_cast<float>(px);
  auto fits = [&](const Run& r) { return r.em * scale <= maxWidth; };
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    std::string_view para =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // Text with "\r\n" line ends wraps like text with '\n' alone.
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    // Widths are summed character by character from the line's start, exactly
    // as MeasureWidth sums them, so a line that fits here measures as fitting.
    std::string line;
    Run run;
    bool lineHasWord = false;
    size_t i = 0;
    while (i < para.size()) {
      const size_t spaceStart = i;
      while (i < para.size() && para[i] == ' ') ++i;
      const std::string_view spaces = para.substr(spaceStart, i - spaceStart);
      const size_t wordStart = i;
      while (i < para.size() && para[i] != ' ') ++i;
      const std::string_view word = para.substr(wordStart, i - wordStart);
      // Spaces and word are tried on a copy, so run still describes the line if they do not fit.
      Run candidate = run;
      Extend(candidate, spaces);
      if (word.empty()) {
        // Spaces ending the paragraph stay only if they fit.
        if (fits(candidate)) line.append(spaces);
        break;
      }
      Extend(candidate, word);
      if (!lineHasWord || fits(candidate)) {
        // The first word of a line always goes on it; a paragraph keeps its indent.
        line.append(spaces).append(word);
        run = candidate;
      } else {
        // The spaces before the word are left out here, so neither line carries them.
        out.push_back(std::move(line));
        line = std::string(word);
        // The sum restarts with the word, without kerning against the line just finished.
        run = Run();
        Extend(run, word);
      }
      lineHasWord = true;
      if (fits(run)) continue;
      // Only a line's first word can be too wide: cut it between characters,
      // at least one character per piece.
      size_t pieceStart = 0;
      Run piece;
      // The line is cut as a whole, including any indent in front of the word. At 8 px a character
      // and a maxWidth of 30, "abcdefgh" yields "abc" and "def", and "gh" stays as the open line.
      for (size_t at = 0; at < line.size();) {
        size_t next = at;
        // Stepping by code point keeps a cut from splitting a multi-byte character.
        NextCodepoint(line, next);
        Run grown = piece;
        Extend(grown, std::string_view(line).substr(at, next - at));
        // The first test lets a piece's first character stay even if it is too wide; without it,
        // empty pieces would be pushed.
        if (at > pieceStart && !fits(grown)) {
          out.push_back(line.substr(pieceStart, at - pieceStart));
          pieceStart = at;
          grown = Run();
          Extend(grown, std::string_view(line).substr(at, next - at));
        }
        piece = grown;
        at = next;
      }
      // The last piece stays open, and following words may still join it; run is set to match.
      line.erase(0, pieceStart);
      run = piece;
    }
    // Reached once per paragraph, so a blank paragraph gives an empty line and empty text gives
    // one line.
    out.push_back(std::move(line));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  wrapped.widths.clear();
  // Measured from the final strings, so widths has one entry per line in the same order.
  for (const std::string& l : out) wrapped.widths.push_back(MeasureWidth(l, px));
}

// Shares Wrap's cache, so sizing a text and then drawing it with the same width and size wraps it
// once. "hello world" from the example in WrapInto measures 40 by 38.4.
Vector2 Font::CalcWrappedSize(std::string_view text, float maxWidth, int pixelSize) const {
  const WrappedText& wrapped = Wrap(text, maxWidth, pixelSize);
  float widest = 0.0f;
  for (const float w : wrapped.widths) widest = std::max(widest, w);
  return Vector2(widest, LineHeight(pixelSize) * static_cast<float>(wrapped.lines.size()));
}

// --- resource loaders ---

namespace {

// The file as log lines name it: its resource path and extension, so that a
// run's log does not depend on where the project lies.
std::string ShownName(const std::string& filePath, const std::string& resourcePath) {
  // "fonts/Title" loaded from a .ttf file is shown as "fonts/Title.ttf".
  return resourcePath + std::filesystem::path(filePath).extension().string();
}

std::string AssetName(const std::string& resourcePath) {
  const size_t slash = resourcePath.rfind('/');
  return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

// LoadFromFile's message with the file shown by its resource name.
std::string Reworded(const std::string& error, const std::string& filePath,
                     const std::string& shown) {
  // The extra 2 covers the ": " that LoadFromFile puts after the path. A message without that
  // prefix is kept whole.
  if (error.compare(0, filePath.size() + 2, filePath + ": ") == 0)
    return shown + ": " + error.substr(filePath.size() + 2);
  return shown + ": " + error;
}

Object* LoadFontFile(const std::string& filePath, const std::string& resourcePath) {
  std::string error;
  Font* font = Font::LoadFromFile(filePath, Font::kDefaultSize, &error);
  if (!font) {
    Debug::LogError("Resources: font " +
                    Reworded(error, filePath, ShownName(filePath, resourcePath)));
    return nullptr;
  }
  font->set_name(AssetName(resourcePath));
  return font;
}

// A ".font" descriptor: {"source": "<resource path of a .ttf/.otf>", "size": <pixels>}.
Object* LoadFontDescriptor(const std::string& filePath, const std::string& resourcePath) {
  const std::string shown = ShownName(filePath, resourcePath);
  // The place is a line and column for broken JSON, or a path such as "/size" for a bad field.
  auto fail = [&](const std::string& place, const std::string& reason) -> Object* {
    Debug::LogError("Resources: font descriptor " + shown + ": " + place + ": " + reason);
    return nullptr;
  };
  std::ifstream in(filePath, std::ios::binary);
  if (!in) return fail("file", "cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  nlohmann::json doc;
  JsonTextFault fault;
  if (!ParseJson(buffer.str(), doc, fault)) {
    return fail("line " + std::to_string(fault.line) + ", column " + std::to_string(fault.column),
                "not valid JSON: " + fault.reason);
  }
  if (!doc.is_object()) return fail("/", "expected an object with \"source\" and \"size\"");
  for (const auto& [key, value] : doc.items()) {
    // Unknown keys are errors, so a misspelt "Size" is reported and does not silently leave the
    // default size.
    if (key != "source" && key != "size") return fail("/" + key, "unknown field");
  }
  if (!doc.contains("source") || !doc["source"].is_string())
    return fail("/source", "expected the resource path of a .ttf or .otf file");
  const std::string source = doc["source"].get<std::string>();
  // Checked before ResolveFile sees the path, so a source that leads out of the folder is refused
  // without a lookup.
  if (!IsContainedRelativePath(source))
    return fail("/source", "\"" + source + "\" is not a path inside the resources folder");
  int size = Font::kDefaultSize;
  if (doc.contains("size")) {
    // A number written as 16.0 is a float in JSON terms and is refused too.
    if (!doc["size"].is_number_integer()) return fail("/size", "expected a whole number of pixels");
    // Read as 64 bits so that a value like 5000000000 fails the range check instead of being cut
    // down to an int first.
    const auto value = doc["size"].get<int64_t>();
    if (value < 1 || value > kMaxFontSize)
      return fail("/size", "expected 1 to " + std::to_string(kMaxFontSize) + " pixels");
    size = static_cast<int>(value);
  }
  const std::string file = Resources::ResolveFile(source);
  if (file.empty()) return fail("/source", "no font resource \"" + source + "\"");
  const std::string ext = LowerExtension(file);
  // This also stops a descriptor from naming another descriptor. The extension was lowercased, so
  // ".TTF" passes.
  if (ext != ".ttf" && ext != ".otf")
    return fail("/source", "\"" + source + "\" is not a .ttf or .otf file");
  std::string error;
  Font* font = Font::LoadFromFile(file, size, &error);
  if (!font) return fail("/source", Reworded(error, file, source + LowerExtension(file)));
  // The font is named after the descriptor and not after the file it points to, so two descriptors
  // of one file can be told apart.
  font->set_name(AssetName(resourcePath));
  return font;
}

}  // namespace

void RegisterFontLoaders() {
  Resources::RegisterLoader(".ttf", LoadFontFile);
  Resources::RegisterLoader(".otf", LoadFontFile);
  Resources::RegisterLoader(".font", LoadFontDescriptor);
}

}  // namespace engine
