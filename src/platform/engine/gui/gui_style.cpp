/*
 * Measures a style's text and places its lines inside a rectangle. Measuring and layout both
 * resolve the font and pixel size first, so a style that names no font can give other results
 * under another skin. CalcSize and CalcHeight add the padding that LayoutText takes off again,
 * which keeps the two in step. LayoutText finds the top of the whole block of lines, then hands
 * out lines downward from there.
 */
#include "platform/engine/gui/gui_style.h"

#include <algorithm>

#include "platform/engine/gui/font.h"
#include "platform/engine/gui/gui.h"

namespace engine {

Rect RectOffset::Remove(Rect r) const {
  // Padding wider than the rectangle gives width 0, not a negative one, while x still moves by the
  // full left offset: width 10 with 8 on each side gives x + 8 and width 0.
  return Rect(r.x + left, r.y + top, std::max(0.0f, r.width - horizontal()),
              std::max(0.0f, r.height - vertical()));
}

Font* GUIStyle::ResolvedFont() const {
  if (Font* f = font.lock()) return f;
  if (Font* f = GUI::skin()->font.lock()) return f;
  return Font::Default();
}

int GUIStyle::ResolvedFontSize() const {
  return fontSize > 0 ? fontSize : ResolvedFont()->size();
}

Vector2 GUIStyle::CalcSize(std::string_view text) const {
  const Vector2 t = ResolvedFont()->CalcSize(text, ResolvedFontSize());
  return Vector2(t.x + padding.horizontal(), t.y + padding.vertical());
}

float GUIStyle::CalcHeight(std::string_view text, float width) const {
  const Font* f = ResolvedFont();
  const int size = ResolvedFontSize();
  const float inner = std::max(0.0f, width - padding.horizontal());
  if (!wordWrap) return f->CalcSize(text, size).y + padding.vertical();
  const size_t lines = f->WrapLines(text, inner, size).size();
  return f->LineHeight(size) * static_cast<float>(lines) + padding.vertical();
}

std::vector<GuiTextLine> GUIStyle::LayoutText(std::string_view text, Rect rect) const {
  std::vector<GuiTextLine> out;
  LayoutText(text, rect, out);
  return out;
}

void GUIStyle::LayoutText(std::string_view text, Rect rect, std::vector<GuiTextLine>& out) const {
  size_t used = 0;
  // Fills the next line of `out`, reusing the storage of an earlier layout.
  auto place = [&](std::string_view line, Rect at) {
    if (used == out.size()) out.emplace_back();
    GuiTextLine& l = out[used++];
    l.text.assign(line);
    l.rect = at;
  };
  if (text.empty()) {
    out.clear();
    return;
  }
  const Font* f = ResolvedFont();
  const int size = ResolvedFontSize();
  const Rect content = padding.Remove(rect);
  // The wrapped result is only pointed to, not copied, so it has to stay valid until the last line
  // is emitted.
  const Font::WrappedText* wrapped = wordWrap ? &f->Wrap(text, content.width, size) : nullptr;
  size_t lineCount = 1;
  if (wrapped != nullptr) {
    lineCount = wrapped->lines.size();
  } else {
    // One more than the newlines, as the splitting loop below emits: "a\nb\n" counts 3 lines, the
    // last one empty.
    for (const char c : text) lineCount += c == '\n' ? 1 : 0;
  }
  const float lineHeight = f->LineHeight(size);
  const float blockHeight = lineHeight * static_cast<float>(lineCount);
  // The enum's values run row by row, three to a row: MiddleRight is 5, so column 5 % 3 = 2 and
  // row 5 / 3 = 1.
  const int anchor = static_cast<int>(alignment);
  const int column = anchor % 3;  // 0 left, 1 centre, 2 right
  const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
  float y = content.y;
  // A block taller than the content gives a negative shift and sticks out equally at both ends:
  // height 20 with a block of 30 starts 5 above.
  if (row == 1) y += (content.height - blockHeight) * 0.5f;
  if (row == 2) y += content.height - blockHeight;
  y += contentOffset.y;
  auto emit = [&](std::string_view line, float w) {
    float x = content.x;
    if (column == 1) x += (content.width - w) * 0.5f;
    if (column == 2) x += content.width - w;
    x += contentOffset.x;
    place(line, Rect(x, y, w, lineHeight));
    y += lineHeight;
  };
  if (wrapped != nullptr) {
    for (size_t i = 0; i < wrapped->lines.size(); ++i) {
      std::string_view line = wrapped->lines[i];
      // A '\r' that a break left at a line's end is not drawn.
      if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
        emit(line, f->MeasureWidth(line, size));
      } else {
        emit(line, wrapped->widths[i]);
      }
    }
  } else {
    size_t start = 0;
    while (true) {
      const size_t nl = text.find('\n', start);
      std::string_view line =
          text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
      if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
      } else if (line.size() == text.size()) {
        // One line: the font's cached size of the text has its width.
        emit(line, f->CalcSize(text, size).x);
        break;
      }
      emit(line, f->MeasureWidth(line, size));
      if (nl == std::string_view::npos) break;
      start = nl + 1;
    }
  }
  // Drops lines left over from an earlier, longer layout.
  out.resize(used);
}

}  // namespace engine
