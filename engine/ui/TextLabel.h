#pragma once
// The text renderer's UI label: the text component the game's widgets use
// (fonts from font assets, rich text on by default).

#include "engine/ui/TextGraphic.h"

namespace engine {

class TextLabel final : public TextGraphic {
 public:
  static void DeclareFields(FieldListBuilder& f) { TextGraphic::DeclareFields(f); }
};

}  // namespace engine
