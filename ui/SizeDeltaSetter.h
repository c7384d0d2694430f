#pragma once
// Pins its rect's size delta: the width when changeWidth, the height when
// changeHeight, the other axis left to whatever layout gives. Applied when
// it wakes and again every frame the size differs.
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "framework/VeskBehavior.h"

namespace engine {
class RectTransform;
}

namespace vesk {

class SizeDeltaSetter : public VeskBehavior {
 public:
  // Kept for designer data; the size is pinned every frame regardless.
  bool always = true;
  bool changeHeight = false;
  float height = 0.0f;
  bool changeWidth = false;
  float width = 0.0f;

  static void DeclareFields(engine::FieldListBuilder& f);

 protected:
  void Wake() override;
  void Update() override;

 private:
  engine::Vector2 TargetSize() const;

  engine::Handle<engine::RectTransform> _rectTransform;
};

}  // namespace vesk
