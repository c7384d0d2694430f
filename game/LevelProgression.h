#pragma once
// Progress within the level: sliders that each follow a float variable
// (such as the game data's levelProgression, 0 to 1). A slider glides to
// every new value of its variable at a constant speed on unscaled time and
// reads 0 again at each level start and each enabling.
//
// Thread: main thread only.

#include <cstddef>
#include <vector>

#include "engine/core/FieldList.h"
#include "framework/VeskBehavior.h"
#include "game/PlayerSlider.h"

namespace vesk {

class LevelProgression : public VeskBehavior {
 public:
  // Speed of the slider tweens in slider units per second (not a time).
  float duration = 1.0f;
  // Seconds (unscaled) before each slider tween starts.
  float delay = 0.0f;
  std::vector<PlayerSlider> sliders;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Shows or hides each slider by its `enabled` flag and sets its value to 0.
  // A running slider tween is left running.
  void OnLevelStart();
  // Glides the slider to its variable's current value; nothing without a
  // variable.
  void UpdateSlider(const PlayerSlider& playerSlider);

 protected:
  void Wake() override;
  void OnEnable() override;

 private:
  void UpdateSliderAt(std::size_t index);
};

}  // namespace vesk
