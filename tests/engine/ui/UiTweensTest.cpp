// The UI shortcut tweens: graphics, labels, canvas groups, rectangles and sliders.

#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/EngineTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupTweens.h"
#include "engine/ui/GraphicTweens.h"
#include "engine/ui/RectTransformTweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SliderTweens.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// Runs the tween shortcuts on real UI components and samples their values partway and at the end.
// Each test starts tweens on the manager that belongs to the fixture's engine, advances game time
// with Run, and reads the component itself. Linear easing is set wherever a value is checked
// midway, so the expected number is a plain fraction of the way. The time steps add up to the
// tween's length where the exact end value is checked.
class UiTweensTest : public testing::UiFixture {
 protected:
  TweenManager& Tweens() { return EngineTweens::Of(*engine); }
  // Steps `seconds` of game time in frames of 0.1 s.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame count, so a product such as 0.3 * 10 that fell just
    // short of 3 would not lose a frame. Less than 0.05 s runs no frame at all.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) engine->StepFrame(0.1);
  }
};

TEST_F(UiTweensTest, GraphicColourFadeAndTextReveal) {
  RectTransform* rect = MakeRect("label", {0, 0}, {100, 100});
  auto* label = rect->GetGameObject().AddComponent<TextLabel>();
  GraphicTweens::Color(Tweens(), *label, Color{1, 0, 0, 1}, 1.0f).SetEase(EaseKind::Linear);
  Run(0.5);
  // Green goes from 1 to 0, so it is at 0.5 halfway.
  EXPECT_NEAR(label->color.g, 0.5f, 1e-4f);
  Run(0.5);
  EXPECT_EQ(label->color, (Color{1, 0, 0, 1}));

  GraphicTweens::Fade(Tweens(), *label, 0.0f, 1.0f).SetEase(EaseKind::Linear);
  Run(0.5);
  EXPECT_NEAR(label->color.a, 0.5f, 1e-4f);
  // A fade touches alpha alone; the red from the first tween stays.
  EXPECT_FLOAT_EQ(label->color.r, 1.0f);
  EXPECT_TRUE(Tweens().IsTweeningTarget(label));

  label->SetText("");
  GraphicTweens::Text(Tweens(), *label, "<b>Win</b>!", 0.4f).SetEase(EaseKind::Linear);
  Run(0.2);
  // The reveal counts visible characters, four here. Halfway shows two of them, and the open tag
  // is closed so that the partial text stays well formed.
  EXPECT_EQ(label->GetText(), "<b>Wi</b>");
  Run(0.2);
  EXPECT_EQ(label->GetText(), "<b>Win</b>!");
}

TEST_F(UiTweensTest, CanvasGroupFadeStaysInRange) {
  auto* group = canvas->GetGameObject().AddComponent<CanvasGroup>();
  group->SetAlpha(0.0f);
  // OutBack runs past its target before it settles, so the raw value goes above 1 on the way and
  // would leave the alpha range if nothing held it back.
  CanvasGroupTweens::Fade(Tweens(), *group, 1.0f, 1.0f).SetEase(EaseKind::OutBack, 3.0f);
  std::vector<float> seen;
  for (int i = 0; i < 10; ++i) {
    // One frame per sample, so the overshoot in the middle is seen and not just the end.
    Run(0.1);
    seen.push_back(group->Alpha());
  }
  for (float alpha : seen) {
    EXPECT_GE(alpha, 0.0f);
    EXPECT_LE(alpha, 1.0f);
  }
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

TEST_F(UiTweensTest, RectTweensMoveTheAnchoredPositionSizeAndOffsets) {
  RectTransform* rect = MakeRect("r", {10, 20}, {100, 50});
  RectTransformTweens::AnchorPosX(Tweens(), *rect, 110.0f, 1.0f).SetEase(EaseKind::Linear);
  RectTransformTweens::SizeDelta(Tweens(), *rect, {300, 50}, 1.0f).SetEase(EaseKind::Linear);
  Run(0.5);
  // Both tweens run on the same rectangle without disturbing each other: x is halfway from 10 to
  // 110, y keeps its 20, and the width is halfway from 100 to 300.
  EXPECT_EQ(rect->AnchoredPosition(), (Vector2{60, 20}));
  EXPECT_EQ(rect->SizeDelta(), (Vector2{200, 50}));
  Run(0.5);
  EXPECT_EQ(rect->AnchoredPosition(), (Vector2{110, 20}));

  // The upper-right offset moves; the lower-left stays.
  const Vector2 min = rect->OffsetMin();
  RectTransformTweens::OffsetMax(Tweens(), *rect, min + Vector2{40, 40}, 1.0f).SetEase(EaseKind::Linear);
  Run(0.3);
  EXPECT_EQ(rect->OffsetMin(), min);
  Run(0.7);
  EXPECT_EQ(rect->OffsetMin(), min);
  EXPECT_EQ(rect->OffsetMax(), (min + Vector2{40, 40}));

  RectTransformTweens::AnchorPos3D(Tweens(), *rect, {0, 0, 5}, 1.0f);
  RectTransformTweens::AnchorPosY(Tweens(), *rect, 0.0f, 1.0f);
  // The earlier tweens have finished, so these two are the ones counted. Passing true completes
  // them, which puts the position at its end without a frame having run. Both aim at y = 0, so
  // their order does not matter.
  EXPECT_EQ(Tweens().KillTarget(rect, true), 2);
  EXPECT_EQ(rect->AnchoredPosition3D(), (Vector3{0, 0, 5}));

  // Destroying the rectangle stops its tweens silently.
  RectTransformTweens::AnchorPos(Tweens(), *rect, {500, 500}, 1.0f);
  Object::Destroy(&rect->GetGameObject());
  // Half the tween's second, so it would still be running had the destruction not stopped it.
  Run(0.5);
  EXPECT_FALSE(Tweens().IsTweeningTarget(rect));
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(UiTweensTest, ConvertToAnchoredPositionLinesUpTheCentres) {
  RectTransform* from = MakeRect("from", {-200, 300}, {50, 50});
  // The pivot change shifts the rectangle up and right, so its pivot and its centre no longer
  // coincide.
  from->SetPivot({0, 0});
  RectTransform* panel = MakeRect("panel", {100, 100}, {400, 400});
  RectTransform* to = MakeRect("to", {0, 0}, {80, 20}, panel);
  to->SetAnchors({0, 1}, {0, 1});
  to->SetPivot({1, 0});
  // The result depends on the target's anchors, pivot and size, so these must be set first. The
  // source's centre is at (325, 1325); the target's pivot, its lower right corner, must then be at
  // (365, 1315), which is (-35, 15) from the panel's upper left corner at (400, 1300).
  to->SetAnchoredPosition(RectTransformTweens::ConvertToAnchoredPosition(*from, *to));
  const auto fromCorners = from->WorldCorners();
  const auto toCorners = to->WorldCorners();
  // The middle of two opposite corners is the centre whatever the pivot.
  const Vector3 fromCentre = (fromCorners[0] + fromCorners[2]) * 0.5f;
  const Vector3 toCentre = (toCorners[0] + toCorners[2]) * 0.5f;
  EXPECT_NEAR(fromCentre.x, toCentre.x, 1e-3f);
  EXPECT_NEAR(fromCentre.y, toCentre.y, 1e-3f);
}

TEST_F(UiTweensTest, SliderValueTweenNotifiesThroughTheSlider) {
  RectTransform* rect = MakeRect("slider", {0, 0}, {100, 10});
  auto* slider = rect->GetGameObject().AddComponent<Slider>();
  std::vector<float> values;
  slider->onValueChanged.Add([&](float v) { values.push_back(v); });
  SliderTweens::Value(Tweens(), *slider, 2.0f, 1.0f).SetEase(EaseKind::Linear);
  Run(0.3);
  // 0.3 of the way from 0 to 2.
  EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
  Run(0.7);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);  // clamped to the range
  EXPECT_FLOAT_EQ(values.back(), 1.0f);
}

}  // namespace
}  // namespace engine
