/*
 * Checks SwitchBehavior, which shows a boolean variable through a knob slider, two icons and a
 * grey effect, and flips it on click. Make assembles the switch while inactive and then activates
 * it, which binds the variable. Tests click or change the variable directly, then compare value,
 * look and notices; the knob needs frames to arrive, the icons do not.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/GreyscaleEffect.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/SwitchBehavior.h"
#include "variables/VeskAssets.h"
#include "variables/VeskBool.h"

namespace vesk::testing {
namespace {

class Switch : public engine::testing::UiFixture {
 protected:
  // A switch with a knob slider, two icons and a greyscale effect; bound
  // to `variable` (when given) through its scene field.
  SwitchBehavior& Make(VeskBool* variable, bool reverse = false) {
    engine::RectTransform* root = MakeRect("Switch", {0, 0}, {200, 80});
    // Kept inactive while it is put together, so the widget does not start before its fields are
    // filled in.
    root->GetGameObject().SetActive(false);
    slider = MakeRect("Knob", {0, 0}, {200, 80}, root)->GetGameObject().AddComponent<engine::Slider>();
    onIcon = &MakeRect("On", {0, 0}, {40, 40}, root)->GetGameObject();
    offIcon = &MakeRect("Off", {0, 0}, {40, 40}, root)->GetGameObject();
    grey = root->GetGameObject().AddComponent<engine::GreyscaleEffect>();
    grey->SetEnabled(false);
    auto* widget = root->GetGameObject().AddComponent<SwitchBehavior>();
    widget->smartBool = variable;
    widget->reverseBool = reverse;
    widget->enableIcon = onIcon;
    widget->disableIcon = offIcon;
    widget->OnValueChanged.Add([this] { ++changes; });
    // Activation comes last: variable, direction, icons and listener are all in place by then, and
    // a listener added later would miss the notice that binding raises.
    root->GetGameObject().SetActive(true);
    return *widget;
  }
  void Click(SwitchBehavior& widget) {
    engine::PointerEventData data;
    widget.OnPointerClick(data);
  }
  // Real seconds pass; game time stands still.
  void StepRealSeconds(double seconds) {
    // The small margin absorbs rounding in the running sum, so 0.3 s means six frames of 0.05 s
    // and not an accidental seventh.
    for (double t = 0; t + 1e-9 < seconds; t += 0.05) engine->StepFrame(0.05);
  }

  engine::Slider* slider = nullptr;
  engine::GameObject* onIcon = nullptr;
  engine::GameObject* offIcon = nullptr;
  engine::GreyscaleEffect* grey = nullptr;
  int changes = 0;
};

TEST_F(Switch, ClicksFlipTheVariableAndTheLookOnUnscaledTime) {
  VeskBool* variable = VeskAssets::Create<VeskBool>("sound");
  variable->value(true);
  SwitchBehavior& widget = Make(variable);
  EXPECT_TRUE(widget.Value());
  EXPECT_TRUE(onIcon->ActiveSelf());
  EXPECT_FALSE(offIcon->ActiveSelf());
  EXPECT_FALSE(widget.HasBeenModified());
  EXPECT_EQ(changes, 1) << "binding announces the value";

  // With game time stopped, a knob driven by scaled time would never move, so its arrival at 0
  // shows that it slides on real time.
  engine::Time::Current().SetTimeScale(0.0);
  Click(widget);
  EXPECT_FALSE(variable->value());
  EXPECT_FALSE(onIcon->ActiveSelf());
  EXPECT_TRUE(offIcon->ActiveSelf());
  EXPECT_TRUE(grey->Enabled()) << "greyed while off";
  EXPECT_TRUE(widget.HasBeenModified());
  EXPECT_EQ(changes, 2) << "one notice per click: the second refresh finds no change";
  StepRealSeconds(0.3);
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);

  // The second click returns to the value held at binding, so the modified mark and the grey both
  // clear and the knob travels back to 1.
  Click(widget);
  EXPECT_TRUE(variable->value());
  EXPECT_FALSE(widget.HasBeenModified());
  EXPECT_FALSE(grey->Enabled());
  StepRealSeconds(0.3);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

TEST_F(Switch, ReversedSwitchShowsTheOppositeAndFollowsChangesElsewhere) {
  VeskBool* variable = VeskAssets::Create<VeskBool>("mute");
  variable->value(true);
  SwitchBehavior& widget = Make(variable, true);
  // Reversal affects only what is shown: variable true reads as off. HasBeenModified still starts
  // false, since the variable has not moved from its bound value.
  EXPECT_FALSE(widget.Value());
  EXPECT_TRUE(offIcon->ActiveSelf());
  EXPECT_FALSE(widget.HasBeenModified());
  // Changed directly, without a click, so the widget has to pick it up from the variable.
  variable->value(false);
  EXPECT_TRUE(widget.Value());
  EXPECT_TRUE(widget.HasBeenModified());
}

TEST_F(Switch, WithoutVariableItShowsOnAndStaysOn) {
  SwitchBehavior& widget = Make(nullptr);
  // Halfway is neither end position, so a slide in either direction would be visible.
  slider->SetValueWithoutNotify(0.5f);
  // Checked after every click, because a switch that toggled would look right again after an even
  // number.
  for (int i = 0; i < 3; ++i) {
    Click(widget);
    EXPECT_TRUE(widget.Value());
    EXPECT_TRUE(onIcon->ActiveSelf());
  }
  Step(30);
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f) << "no knob slide without a variable";
}

}  // namespace
}  // namespace vesk::testing
