#pragma once
// Writes the application's version text, when it wakes, into the plain UI
// text of its object, or else into its text label.
//
// Thread: main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"

namespace vesk {

class VersionNumberText : public engine::Behaviour {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { engine::Behaviour::DeclareFields(f); }

 protected:
  void Wake() override;
};

}  // namespace vesk
