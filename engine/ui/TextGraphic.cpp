/*
 * Measures text for the layout system by counting characters, not glyphs. The setters store a
 * value and mark the layout dirty only on a real change; the preferred sizes then strip the
 * markup, split on newlines, count code points and scale by the font's metric times the font size.
 */
#include "engine/ui/TextGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). For "é", stored as C3 A9, C3
// counts and A9 does not, giving 1.
int CodePoints(std::string_view text) {
  int count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
  }
  return count;
}

}  // namespace

void TextGraphic::DeclareFields(FieldListBuilder& f) {
  Graphic::DeclareFields(f);
  f.Add("text", &TextGraphic::_text);
  f.Add("font", &TextGraphic::_font);
  f.Add("fontSize", &TextGraphic::_fontSize);
  f.Add("wordWrapping", &TextGraphic::_wordWrapping);
  f.Add("richText", &TextGraphic::richText);
  f.Add("horizontalAlignment", &TextGraphic::horizontalAlignment)
      .Names({{"Left", 0}, {"Center", 1}, {"Right", 2}, {"Justified", 3}, {"Flush", 4}, {"Geometry", 5}});
  f.Add("verticalAlignment", &TextGraphic::verticalAlignment)
      .Names({{"Top", 0}, {"Middle", 1}, {"Bottom", 2}, {"Baseline", 3}, {"Capline", 4}});
}

void TextGraphic::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  SetLayoutDirty();
}

void TextGraphic::SetFont(FontAsset* font) {
  if (_font.Get() == font) return;
  _font = Handle<FontAsset>(font);
  SetLayoutDirty();
}

void TextGraphic::SetFontSize(float size) {
  // Clamped before the comparison, so a negative size on a text already at 0 causes no rebuild.
  size = std::max(0.0f, size);
  if (size == _fontSize) return;
  _fontSize = size;
  SetLayoutDirty();
}

void TextGraphic::SetWordWrapping(bool wrapping) {
  if (wrapping == _wordWrapping) return;
  _wordWrapping = wrapping;
  SetLayoutDirty();
}

std::string TextGraphic::VisibleText() const {
  if (!richText) return _text;
  std::string shown;
  shown.reserve(_text.size());
  for (std::size_t i = 0; i < _text.size(); ++i) {
    if (_text[i] == '<') {
      const std::size_t close = _text.find('>', i + 1);
      // A '<' with no '>' after it stays as plain text. Any closed pair is dropped whatever it
      // holds, so "1<2>3" shows as "13".
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    shown.push_back(_text[i]);
  }
  return shown;
}

float TextGraphic::CharacterWidth() const {
  const FontAsset* font = Font();
  return _fontSize * (font ? font->characterWidth : 0.5f);
}

float TextGraphic::LineHeight() const {
  const FontAsset* font = Font();
  return _fontSize * (font ? font->lineHeight : 1.2f);
}

float TextGraphic::PreferredWidth() const {
  const std::string shown = VisibleText();
  int widest = 0;
  std::size_t start = 0;
  // With <=, a trailing newline yields one last empty line, and an empty text still makes one
  // pass.
  while (start <= shown.size()) {
    std::size_t end = shown.find('\n', start);
    if (end == std::string::npos) end = shown.size();
    widest = std::max(widest, CodePoints(std::string_view(shown).substr(start, end - start)));
    start = end + 1;
  }
  return static_cast<float>(widest) * CharacterWidth();
}

float TextGraphic::PreferredHeight(float wrapWidth) const {
  if (_text.empty()) return 0.0f;
  const std::string shown = VisibleText();
  const float advance = CharacterWidth();
  int perLine = 0;
  // At least one character per line, so a rectangle narrower than a character cannot lead to a
  // division by zero below.
  if (wrapWidth > 0.0f && advance > 0.0f) perLine = std::max(1, static_cast<int>(std::floor(wrapWidth / advance)));
  int lines = 0;
  std::size_t start = 0;
  while (start <= shown.size()) {
    std::size_t end = shown.find('\n', start);
    if (end == std::string::npos) end = shown.size();
    const int characters = CodePoints(std::string_view(shown).substr(start, end - start));
    // Rounds up: 10 characters at 4 per line give (10 + 3) / 4 = 3 lines. An empty line still
    // takes one. Breaks are counted by character, not at word boundaries.
    lines += perLine > 0 ? std::max(1, (characters + perLine - 1) / perLine) : 1;
    start = end + 1;
  }
  return static_cast<float>(lines) * LineHeight();
}

float TextGraphic::PreferredSize(int axis) const {
  if (axis == 0) return PreferredWidth();
  float wrapWidth = 0.0f;
  if (_wordWrapping) {
    // The height depends on the rectangle's current width, so that width must be settled before
    // the vertical axis is asked.
    if (const RectTransform* rect = GetRectTransform()) wrapWidth = rect->GetRect().width;
  }
  return PreferredHeight(wrapWidth);
}

}  // namespace engine
