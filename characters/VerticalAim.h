#pragma once
// The scene widget of the player's two-phase aim, second phase: its designer
// tween plays when the player's diver enters `VerticalAim` and writes the
// diver's verticalProgress; the release pauses it, stores the widget's
// position as the diver's target and moves the diver on. Reset to its start
// at every respawn of the player. Acts only on a PlayerController.
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/tween/TweenAnimation.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class VerticalAim : public VeskBehavior {
 public:
  engine::Handle<engine::TweenAnimation> tween;

  static void DeclareFields(engine::FieldListBuilder& f) {
    VeskBehavior::DeclareFields(f);
    f.Add("tween", &VerticalAim::tween);
  }

  void OnPlayerRespawn();
  void OnGameplayChange();
  void OnTweenUpdate();
  void OnTouchEnded();

 protected:
  void Wake() override;
  void Start() override;

 private:
  void Subscribe();
};

}  // namespace vesk
