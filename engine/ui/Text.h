#pragma once
// The engine's plain UI text component (a distinct component from the text
// renderer's TextLabel: code that prefers one looks for it first).

#include "engine/ui/TextGraphic.h"

namespace engine {

class Text final : public TextGraphic {
 public:
  static void DeclareFields(FieldListBuilder& f) { TextGraphic::DeclareFields(f); }
};

}  // namespace engine
