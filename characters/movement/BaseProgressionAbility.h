#pragma once
// Level progress written into a variable every frame: along the level path
// when the run has one (eased by a fixed 2 % of the gap per frame), else the
// character's depth between its start and the nearest finish trigger (not
// clamped). The variable never decreases during a level.
//
// Thread: main thread only.

#include "characters/BaseAbility.h"

namespace vesk {

class BaseEndingTrigger;
class VeskFloat;

class BaseProgressionAbility : public BaseAbility {
 public:
  // Fraction of the gap to the path progress taken per frame.
  static constexpr float kPathProgressLerp = 0.02f;

  // The last computed progress.
  float levelProgression = 0;
  engine::Handle<VeskFloat> progression;

  static void DeclareFields(engine::FieldListBuilder& f);

  // The start depth becomes the character's present z.
  virtual void OnLevelStart();
  virtual void SetProgression();

  // The finish found at start, or null.
  BaseEndingTrigger* EndingTrigger() const;

 protected:
  void Start() override;
  void Update() override;

  engine::Handle<BaseEndingTrigger> _endingTrigger;
  float _initialZ = 0;
};

}  // namespace vesk
