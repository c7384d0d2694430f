#pragma once
// Marks the character whose inputs the editor records; the running game
// records nothing.

#include "framework/VeskBehavior.h"

namespace vesk {

class InputsRecorder : public VeskBehavior {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { VeskBehavior::DeclareFields(f); }
};

}  // namespace vesk
