#pragma once
// An overlay canvas: the root of a UI tree drawn over the scene. Its world
// units are screen pixels with z 0: while enabled, a root canvas keeps its
// RectTransform at the screen's size divided by `scaleFactor`, centred on the
// screen, with local scale `scaleFactor` (pixels per canvas unit). Canvases
// draw and take pointer hits in ascending `sortingOrder`; a canvas nested in
// another uses the root's order unless `overrideSorting`. A disabled canvas
// is neither drawn nor hit. Adds its RectTransform when its object has none.
//
// Thread: main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"

namespace engine {

class RectTransform;

class Canvas final : public Behaviour {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;
  // Pixels per canvas unit on a root canvas; values at or below 0 count as 1.
  float scaleFactor = 1.0f;
  // Sprite pixels per canvas unit at scale 1 (images' preferred sizes).
  float referencePixelsPerUnit = 100.0f;

  bool IsRootCanvas() const;
  // The outermost enabled canvas above or at this one.
  Canvas& RootCanvas();
  // The order used to sort this canvas against the others.
  int EffectiveSortingOrder();
  RectTransform* GetRectTransform() const;

  // Root canvases only: places the rectangle over the screen (the Layout
  // phase does this every frame).
  void FitToScreen();
  // Fits every enabled canvas and rebuilds every dirty layout now.
  static void ForceUpdateCanvases();

  static void DeclareFields(FieldListBuilder& f);

 protected:
  void Wake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
