#pragma once
// Trailing-dots animation of a loading label: the label cycles through its
// full text without its last count-1, count-2, ... 0 characters, one step per
// half second of scaled game time (frozen at time scale 0). It restarts from
// the full text each time it is enabled and stops with its object.
//
// Thread: main thread only.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace vesk {

class UILoadingText : public engine::Behaviour {
 public:
  // Steps of the animation; the full text must hold at least count-1
  // characters (a shorter one is shown whole at those steps).
  int count = 3;
  // The full text; taken from the label when empty.
  std::string startString;

  static constexpr double kStepSeconds = 0.5;

 protected:
  void OnEnable() override;

 private:
  engine::Routine Animate();
};

}  // namespace vesk
