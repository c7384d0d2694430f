#pragma once
// Tilts the diver forward as the vertical aim marker advances: the diver is
// put under a pivot object one unit below it, turned by verticalProgress x
// 60 degrees about x every frame. The pivot lives in the diver's scene and
// is removed with the diver.
//
// Thread: main thread only.

#include "characters/BaseAbility.h"
#include "engine/core/GameObject.h"

namespace vesk {

class PivotAbility : public BaseAbility {
 public:
  // Degrees of tilt at the marker's far end.
  static constexpr float kMaxTilt = 60.0f;

  static void DeclareFields(engine::FieldListBuilder& f) { BaseAbility::DeclareFields(f); }

  engine::GameObject* pivot() const { return _parent.Get(); }

 protected:
  void Start() override;
  void Update() override;
  void OnRemoved() override;

 private:
  engine::Handle<engine::GameObject> _parent;
};

}  // namespace vesk
