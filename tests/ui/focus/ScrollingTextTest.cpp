/*
 * Drives a ScrollingText through engine frames and simulated touches, and reads the label's x
 * after each stretch of time. The fixture builds box, label and component; the tests then spend
 * time in 0.05 s frames, so their expectations rest on counting frames. They cover the scroll and
 * return, a label with nothing to scroll, the settings and a refresh in mid-scroll.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/ScrollingText.h"

namespace vesk::testing {
namespace {

using engine::Vector2;

class Marquee : public engine::testing::UiFixture {
 protected:
  // A 200-unit box at the canvas centre holding a label `labelWidth` wide
  // resting at x = 40; `configure` runs before the marquee starts.
  ScrollingText& Make(float labelWidth, bool withLabel = true,
                      const std::function<void(ScrollingText&)>& configure = {}) {
    engine::RectTransform* box = MakeRect("Box", {0, 0}, {200, 80});
    box->GetGameObject().AddComponent<engine::Image>();
    // Without a label, labelWidth goes unused and the label member keeps its value from an earlier
    // Make.
    if (withLabel) {
      label = MakeRect("Label", {40, 0}, {labelWidth, 80}, box);
      label->GetGameObject().AddComponent<engine::TextLabel>();
    }
    auto* marquee = box->GetGameObject().AddComponent<ScrollingText>();
    if (configure) configure(*marquee);
    Step();  // start, then the end-of-frame measure
    return *marquee;
  }
  void StepSeconds(double seconds) {
    // The 1e-9 absorbs rounding in the summed t, which could otherwise end just short of the
    // target and play one frame too many.
    for (double t = 0; t + 1e-9 < seconds; t += kStep) engine->StepFrame(kStep);
  }
  void Touch() {
    // One frame runs between press and release, so a Touch adds 0.05 s to a test's timeline.
    driver->BeginTouch(0, At({0, 0}));
    engine->StepFrame(kStep);
    driver->EndTouch(0);
  }
  float X() const { return label->AnchoredPosition().x; }

  static constexpr double kStep = 0.05;
  engine::RectTransform* label = nullptr;
};

TEST_F(Marquee, WideLabelScrollsToItsEndWaitsAndComesBackIgnoringTouchesMeanwhile) {
  ScrollingText& marquee = Make(300);
  ASSERT_FLOAT_EQ(marquee.InitialX(), 40.0f);
  Touch();  // 0.05 s played
  StepSeconds(0.45);
  EXPECT_LT(X(), 40.0f);
  EXPECT_GT(X(), 40.0f - 110.0f) << "110 units at 200 per second take 0.55 s";
  StepSeconds(0.1);
  EXPECT_NEAR(X(), 40.0f - 110.0f, 1e-3);

  Touch();  // during the wait: ignored
  StepSeconds(0.8);
  EXPECT_NEAR(X(), -70.0f, 1e-3) << "still waiting out the 1 s delay";
  EXPECT_TRUE(marquee.IsTweening());
  StepSeconds(0.7);  // 2.15 s: the 0.5 s way back ends at 2.05 s, a frame later at most
  EXPECT_NEAR(X(), 40.0f, 1e-3);
  EXPECT_FALSE(marquee.IsTweening()) << "at rest again: the next touch may scroll";
  Touch();
  StepSeconds(0.2);
  EXPECT_LT(X(), 40.0f);
}

TEST_F(Marquee, LabelThatFitsOrNoLabelNeverMoves) {
  ScrollingText& fits = Make(150);
  Touch();
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(X(), 40.0f);
  EXPECT_FALSE(fits.IsTweening());

  ScrollingText& bare = Make(0, false);
  bare.Scroll();
  bare.Refresh();
  EXPECT_FALSE(bare.IsTweening());
}

TEST_F(Marquee, BuiltInSettingsReplaceSceneValuesUnlessOverridden) {
  struct Case {
    bool overrideSettings;
    float speed, duration, delay;
  };
  // Both cases configure 50, 2 and 3. With the override off these become 200, 0.5 and 1, the
  // speed, way back and wait that the timings of the scrolling test count on.
  for (const Case& c : {Case{false, 200, 0.5f, 1}, Case{true, 50, 2, 3}}) {
    ScrollingText& marquee = Make(300, true, [&](ScrollingText& m) {
      m.overrideSettings = c.overrideSettings;
      m.scrollingSpeed = 50;
      m.resetDuration = 2;
      m.resetDelay = 3;
    });
    EXPECT_EQ(marquee.scrollingSpeed, c.speed) << c.overrideSettings;
    EXPECT_EQ(marquee.resetDuration, c.duration);
    EXPECT_EQ(marquee.resetDelay, c.delay);
  }
}

TEST_F(Marquee, RefreshStopsTheScrollPutsTheLabelBackAndMeasuresAgain) {
  ScrollingText& marquee = Make(300);
  Touch();
  StepSeconds(0.2);
  ASSERT_LT(X(), 40.0f);
  label->SetSizeDelta({180, 80});  // a smaller font: the label now fits
  marquee.Refresh();
  EXPECT_FLOAT_EQ(X(), 40.0f);
  EXPECT_FALSE(marquee.IsTweening());
  // With the old width of 300 this touch would scroll, so a label at rest shows that Refresh took
  // the new 180.
  Touch();
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(X(), 40.0f);
}

}  // namespace
}  // namespace vesk::testing
