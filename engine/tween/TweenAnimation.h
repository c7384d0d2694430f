#pragma once
// The base of designer-configured tween components: the common settings of
// one tween (timing, ease, loops, update loop, flags) as public fields, the
// built tween, play controls and an update callback list. A derived component
// makes the tween of its own value in MakeTween; this base applies the
// settings, targets the tween at this component when it has no target of its
// own, and plays it.
//
// Lifecycle: the tween is built at start and plays at once when `autoPlay`;
// Play and Restart build it when there is none yet; removal kills it without
// completion. Main thread only.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/FieldList.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopKind.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UpdateKind.h"

namespace engine {

class TweenManager;

class TweenAnimation : public Behaviour {
 public:
  // --- settings, read when the tween is built ---
  float delay = 0.0f;     // seconds
  float duration = 1.0f;  // seconds, or units per second when `isSpeedBased`
  EaseKind easeType = Ease::DefaultKind;
  float easeOvershootOrAmplitude = Ease::DefaultOvershoot;
  float easePeriod = Ease::DefaultPeriod;
  int loops = 1;  // -1 forever
  LoopKind loopType = LoopKind::Restart;
  UpdateKind updateType = UpdateKind::Normal;
  bool isIndependentUpdate = false;  // unscaled time
  bool isSpeedBased = false;
  bool isRelative = false;
  bool isFrom = false;
  bool autoPlay = true;
  bool autoKill = true;
  std::string id;  // empty: no id

  static void DeclareFields(FieldListBuilder& f);

  // Called on every update of the tween, the last one included.
  CallbackList<> onUpdate;

  // The built tween; none before the build and after a kill.
  Tween tween;

  // Builds the tween when there is none, then plays it.
  void Play();
  void Pause();
  // Plays the tween again from its start, delay included; builds it when there is none.
  void Restart();
  void Rewind();
  void Complete();
  void Kill(bool complete = false);

 protected:
  TweenAnimation() = default;

  // Makes the tween of the derived component's value, without the settings.
  virtual Tween MakeTween(TweenManager& tweens) = 0;
  // The manager the tween is made in; the current engine context's by default.
  virtual TweenManager& Tweens();

  void Start() override;
  void OnRemoved() override;

 private:
  void Build(bool play);
};

}  // namespace engine
