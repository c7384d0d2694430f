#pragma once
// An arrow on the interface that points at the level's finish line while it
// is out of view: it follows the finish's screen point, clamped to the
// screen less a margin, turns toward it, and scales in when the finish
// leaves the main camera's view and out when it enters it (or stays shown
// with alwaysShow). Hidden when it wakes, in the main menu and at level end.
//
// Its world position is set in screen pixels: it expects a canvas whose
// world units are pixels. Thread: main thread only.

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "framework/VeskBehavior.h"
#include "game/BaseEndingTrigger.h"

namespace vesk {

class FinishLinePointer : public VeskBehavior {
 public:
  // Share of the remaining angle turned each frame.
  static constexpr float kTurnFraction = 0.3f;

  bool alwaysShow = false;
  // Screen pixels kept from the screen edges.
  float margin = 0.0f;
  // Scale of the finish's bounds in the visibility test.
  float endingVisibleFactor = 1.0f;
  // Seconds of the show and hide scale tweens.
  float tweenDuration = 0.3f;
  engine::Handle<BaseEndingTrigger> _endingTrigger;
  engine::Handle<engine::RectTransform> _rectTransform;

  static void DeclareFields(engine::FieldListBuilder& f);

  void OnLevelStart();
  void OnLevelEnd();
  void OnMainMenu();

 protected:
  void Wake() override;
  void Update() override;
};

}  // namespace vesk
