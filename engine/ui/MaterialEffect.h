#pragma once
// Base of the UI material effects: a per-graphic change of how the graphic
// on the same object is drawn, switched by the enabled flag. The presenter
// reads the effects of a graphic (Graphic::Effects) when it draws it.
//
// Thread: main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"

namespace engine {

class MaterialEffect : public Behaviour {
 public:
  static void DeclareFields(FieldListBuilder& f) { Behaviour::DeclareFields(f); }

 protected:
  MaterialEffect() = default;
};

}  // namespace engine
