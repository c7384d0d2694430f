#pragma once
// The scene widget of the player's two-phase aim, first phase: its designer
// tween swings it (restarted at every respawn of the player); a touch
// anywhere during `HorizontalAim` pauses it and moves the player's diver on.
// Acts only on a player's diver that is a PlayerController; needs its tween.
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/tween/TweenAnimation.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class HorizontalAim : public VeskBehavior {
 public:
  engine::Handle<engine::TweenAnimation> tween;

  static void DeclareFields(engine::FieldListBuilder& f) {
    VeskBehavior::DeclareFields(f);
    f.Add("tween", &HorizontalAim::tween);
  }

  void OnPlayerRespawn();
  void OnTouchBegan();

 protected:
  void Wake() override;
  void Start() override;
};

}  // namespace vesk
