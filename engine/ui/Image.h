#pragma once
// A graphic that draws a sprite (or a plain rectangle of `color` without
// one). Its preferred size is the sprite's size in canvas units.
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/rendering/Sprite.h"
#include "engine/ui/FillMethod.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageType.h"
#include "engine/ui/LayoutSource.h"

namespace engine {

class Image final : public Graphic, public LayoutSource {
 public:
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Which edge or corner the fill starts from (0 the first for each method).
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // The sprite, or null (none or destroyed).
  Sprite* GetSprite() const { return _sprite.Get(); }
  void SetSprite(Sprite* sprite);
  float FillAmount() const { return _fillAmount; }
  // Clamped to [0, 1].
  void SetFillAmount(float amount);

  float MinSize(int) const override { return 0.0f; }
  float PreferredSize(int axis) const override;
  float FlexibleSize(int) const override { return -1.0f; }

  static void DeclareFields(FieldListBuilder& f);

 private:
  Handle<Sprite> _sprite;
  float _fillAmount = 1.0f;
};

}  // namespace engine
