#pragma once
// Base of everything a canvas draws (images, text labels). A graphic takes
// pointer hits where its rectangle lies when `raycastTarget` is on, it is
// active and enabled, its canvas is enabled and the canvas groups above it
// block raycasts. Drawn opacity is `color.a` times the groups' alpha.
//
// Thread: main thread only.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class MaterialEffect;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::white;
  bool raycastTarget = true;

  RectTransform* GetRectTransform() const;
  // The nearest canvas at or above this object, or null.
  Canvas* GetCanvas() const;
  // Whether a pointer at `screenPoint` hits this graphic (see above).
  bool IsRaycastHit(const Vector2& screenPoint) const;
  // The enabled material effects on this object, in component order.
  std::vector<MaterialEffect*> Effects() const;
  // Asks for a rebuild of the layout this graphic's size takes part in.
  void SetLayoutDirty();

  static void DeclareFields(FieldListBuilder& f);

 protected:
  Graphic() = default;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
