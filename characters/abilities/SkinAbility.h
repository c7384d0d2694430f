#pragma once
// Dresses the diver when it wakes: a copy of `prefab` one unit below the
// diver, with its rotation, as its child. The engine owns the copy (it goes
// with the diver).
//
// Thread: main thread only.

#include "characters/BaseAbility.h"
#include "engine/core/GameObject.h"

namespace vesk {

class SkinAbility : public BaseAbility {
 public:
  // The skin to wear; nothing is made without one.
  engine::Handle<engine::GameObject> prefab;
  engine::Handle<engine::GameObject> skin;

  static void DeclareFields(engine::FieldListBuilder& f) {
    BaseAbility::DeclareFields(f);
    f.Add("prefab", &SkinAbility::prefab);
    f.Add("skin", &SkinAbility::skin);
  }

 protected:
  void Wake() override;
};

}  // namespace vesk
