#pragma once
// Base of the text components: a text drawn in its rectangle with a font
// asset, a size (canvas units per em), alignment and wrapping. With
// `richText`, markup tags ("<b>", "</color>", ...) are not shown and take no
// room. The preferred size comes from the font's simple metric (see
// FontAsset; without a font: 0.5 em per character, 1.2 em per line): the
// widest line, and the line count times the line height, lines wrapping at
// the rectangle's width when wrapping is on. Characters are UTF-8 code points.
// Changing the text, font or size asks for a layout rebuild.
//
// Thread: main thread only.

#include <string>
#include <string_view>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalTextAlignment.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/VerticalTextAlignment.h"

namespace engine {

class TextGraphic : public Graphic, public LayoutSource {
 public:
  HorizontalTextAlignment horizontalAlignment = HorizontalTextAlignment::Left;
  VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top;
  bool richText = true;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  FontAsset* Font() const { return _font.Get(); }
  void SetFont(FontAsset* font);
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size);
  bool WordWrapping() const { return _wordWrapping; }
  void SetWordWrapping(bool wrapping);

  // The text as shown: without markup tags when `richText` is on.
  std::string VisibleText() const;
  // Preferred size with the lines wrapping at `wrapWidth` (<= 0: no wrapping).
  float PreferredWidth() const;
  float PreferredHeight(float wrapWidth) const;

  float MinSize(int) const override { return 0.0f; }
  float PreferredSize(int axis) const override;
  float FlexibleSize(int) const override { return -1.0f; }

  static void DeclareFields(FieldListBuilder& f);

 protected:
  TextGraphic() = default;

 private:
  float CharacterWidth() const;
  float LineHeight() const;

  std::string _text;
  Handle<FontAsset> _font;
  float _fontSize = 36.0f;
  bool _wordWrapping = true;
};

}  // namespace engine
