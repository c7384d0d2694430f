#pragma once
// One slider of the level-progress display and the float variable it
// follows. A plain record kept in LevelProgression's designer data; every
// record must name its slider, the variable may be missing (the slider then
// only shows, hides and resets).

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "variables/VeskFloat.h"

namespace vesk {

struct PlayerSlider {
  // Shown when set, hidden otherwise.
  bool enabled = true;
  engine::Handle<engine::Slider> slider;
  engine::Handle<VeskFloat> progression;

  static void DeclareFields(engine::FieldListBuilder& f) {
    f.Add("enabled", &PlayerSlider::enabled);
    f.Add("slider", &PlayerSlider::slider);
    f.Add("progression", &PlayerSlider::progression);
  }
};

}  // namespace vesk
