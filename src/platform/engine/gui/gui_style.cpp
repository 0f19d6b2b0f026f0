#include "platform/engine/gui/gui_style.h"

#include <algorithm>

#include "platform/engine/gui/font.h"
#include "platform/engine/gui/gui.h"

namespace engine {

Rect RectOffset::Remove(Rect r) const {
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
  if (text.empty()) return out;
  const Font* f = ResolvedFont();
  const int size = ResolvedFontSize();
  const Rect content = padding.Remove(rect);
  std::vector<std::string> lines;
  if (wordWrap) {
    lines = f->WrapLines(text, content.width, size);
  } else {
    size_t start = 0;
    while (true) {
      const size_t nl = text.find('\n', start);
      lines.emplace_back(
          text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
      if (nl == std::string_view::npos) break;
      start = nl + 1;
    }
  }
  const float lineHeight = f->LineHeight(size);
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  const int anchor = static_cast<int>(alignment);
  const int column = anchor % 3;  // 0 left, 1 centre, 2 right
  const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
  float y = content.y;
  if (row == 1) y += (content.height - blockHeight) * 0.5f;
  if (row == 2) y += content.height - blockHeight;
  y += contentOffset.y;
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const float w = f->MeasureWidth(line, size);
    float x = content.x;
    if (column == 1) x += (content.width - w) * 0.5f;
    if (column == 2) x += content.width - w;
    x += contentOffset.x;
    out.push_back({std::move(line), Rect(x, y, w, lineHeight)});
    y += lineHeight;
  }
  return out;
}

}  // namespace engine
