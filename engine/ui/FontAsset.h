#pragma once
// A font as the text labels measure it: a simple metric of one advance per
// character and one line height, both as fractions of the font size. An
// engine-owned asset (Object::Create<FontAsset>); keep a Handle across frames.

#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/Object.h"

namespace engine {

class FontAsset final : public Object {
 public:
  explicit FontAsset(std::string name = "Font") : Object(std::move(name)) {}

  // Advance of every character, in font sizes (em).
  float characterWidth = 0.5f;
  // Distance between baselines, in font sizes.
  float lineHeight = 1.2f;

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("characterWidth", &FontAsset::characterWidth);
    f.Add("lineHeight", &FontAsset::lineHeight);
  }
};

}  // namespace engine
