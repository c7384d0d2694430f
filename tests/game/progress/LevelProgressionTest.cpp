/*
 * Checks how LevelProgression moves sliders that follow the level progress. The tests build a
 * display, write the shared progression variable, and step the fixture's clock in frames of 0.05
 * s, reading the slider between steps. A written value starts a glide after the display's delay,
 * and a newer value replaces that glide. Level start and enabling both put the sliders back to
 * zero at once, without a frame in between.
 */
#include "game/LevelProgression.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "tests/game/progress/ProgressFixture.h"
#include "variables/VeskAssets.h"

namespace vesk::testing {
namespace {

class LevelProgressionTest : public ProgressFixture {
 protected:
  engine::Slider* MakeSlider(const std::string& name) {
    return MakeRect(name, {400, 40})->GetGameObject().AddComponent<engine::Slider>();
  }
  LevelProgression& MakeDisplay(std::vector<PlayerSlider> sliders) {
    engine::GameObject* object = engine::GameObject::Create("LevelProgression");
    // The object stays inactive until the sliders are assigned, so the enabling step already finds
    // the whole list.
    object->SetActive(false);
    auto* display = object->AddComponent<LevelProgression>();
    display->sliders = std::move(sliders);
    object->SetActive(true);
    return *display;
  }
};

TEST_F(LevelProgressionTest, SliderGlidesAtConstantSpeedOnUnscaledTime) {
  engine::Slider* slider = MakeSlider("Bar");
  MakeDisplay({PlayerSlider{true, slider, progression}});
  // Slow motion does not stretch the glide.
  engine::Time::Current().SetTimeScale(0.25);

  progression->value(0.5f);
  // Five frames of 0.05 s move the bar by 0.25, one unit per second. On scaled time only 0.0625 s
  // would have passed.
  Step(5);  // 0.25 s
  EXPECT_NEAR(slider->Value(), 0.25f, 0.02f);
  Step(5);
  EXPECT_NEAR(slider->Value(), 0.5f, 1e-4f);

  // The next half step takes as long again: the speed, not the time, is fixed.
  progression->value(1.0f);
  Step(5);
  EXPECT_NEAR(slider->Value(), 0.75f, 0.02f);
  Step(6);
  EXPECT_NEAR(slider->Value(), 1.0f, 1e-4f);
}

TEST_F(LevelProgressionTest, NewValueReplacesTheRunningGlideAfterTheDelay) {
  engine::Slider* slider = MakeSlider("Bar");
  LevelProgression& display = MakeDisplay({PlayerSlider{true, slider, progression}});
  display.delay = 0.2f;
  // The value acts as a speed: at 2 units per second the two frames after the delay cover about
  // 0.2, which the check for more than 0.1 needs. Two seconds per unit would give only 0.05.
  display.duration = 2.0f;

  progression->value(1.0f);
  Step(4);  // the delay
  EXPECT_NEAR(slider->Value(), 0.0f, 0.03f);
  Step(2);
  const float partWay = slider->Value();
  EXPECT_GT(partWay, 0.1f);
  // Retargeted downwards: the first glide is gone, the new one waits again.
  progression->value(0.0f);
  // These 0.1 s are half of the new delay, so the bar must stand still where the first glide left
  // it.
  Step(2);
  EXPECT_NEAR(slider->Value(), partWay, 1e-4f);
  Step(10);
  EXPECT_NEAR(slider->Value(), 0.0f, 1e-4f);
}

TEST_F(LevelProgressionTest, LevelStartResetsEverySliderAndHidesDisabledOnes) {
  engine::Slider* followed = MakeSlider("Followed");
  engine::Slider* hidden = MakeSlider("Hidden");
  engine::Slider* free = MakeSlider("Free");
  MakeDisplay({PlayerSlider{true, followed, progression}, PlayerSlider{false, hidden, progression},
               PlayerSlider{true, free, nullptr}});
  EXPECT_FALSE(hidden->GetGameObject().ActiveSelf());

  progression->value(1.0f);
  Step(30);
  free->SetValue(0.7f);
  // The disabled slider is switched on by hand, so only the level start can hide it again.
  hidden->GetGameObject().SetActive(true);
  ASSERT_NEAR(followed->Value(), 1.0f, 1e-4f);

  onLevelStart->Dispatch();
  EXPECT_EQ(followed->Value(), 0.0f);
  EXPECT_EQ(free->Value(), 0.0f);
  EXPECT_TRUE(followed->GetGameObject().ActiveSelf());
  EXPECT_TRUE(free->GetGameObject().ActiveSelf());
  EXPECT_FALSE(hidden->GetGameObject().ActiveSelf());
}

TEST_F(LevelProgressionTest, EnablingResetsTheSliders) {
  engine::Slider* slider = MakeSlider("Bar");
  // Without a variable to follow, only the enabling can bring this slider back to 0.
  LevelProgression& display = MakeDisplay({PlayerSlider{true, slider, nullptr}});
  slider->SetValue(0.6f);
  display.GetGameObject().SetActive(false);
  display.GetGameObject().SetActive(true);
  EXPECT_EQ(slider->Value(), 0.0f);
}

}  // namespace
}  // namespace vesk::testing
