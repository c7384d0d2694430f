#pragma once
// An ability bound to one dive phase: when it starts it subscribes to the
// controller's phase changes and checks the current phase once, so an
// ability that starts after its phase began still runs it.
//
// Thread: main thread only.

#include "characters/BaseAbility.h"
#include "variables/GameplayState.h"

namespace vesk {

class CharacterController;

class StateAbility : public BaseAbility {
 public:
  GameplayState state = GameplayState::HorizontalAim;

  static void DeclareFields(engine::FieldListBuilder& f) {
    BaseAbility::DeclareFields(f);
    f.Add("state", &StateAbility::state);
  }

  // The phase entry; empty here.
  virtual void Execute() {}

 protected:
  void Start() override;
  // Null when the controller is no CharacterController.
  CharacterController* _controller() const;

 private:
  void OnGameplayChange();
};

}  // namespace vesk
