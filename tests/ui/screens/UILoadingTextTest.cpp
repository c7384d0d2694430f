/*
 * Steps a label with UILoadingText attached and compares its text as the trailing characters are
 * cut and restored. The tests cover the half-second rhythm in scaled time, the restart on enable,
 * and text too short to cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/ui/screens/ScreensFixture.h"
#include "ui/UILoadingText.h"

namespace vesk::testing {
namespace {

class LoadingDots : public ScreensFixture {
 protected:
  engine::TextLabel& Label(const std::string& text, const std::string& startString = {}) {
    engine::GameObject* object = engine::GameObject::Create("Loading label", *main);
    object->SetActive(false);
    object->AddComponent<engine::RectTransform>();
    label = object->AddComponent<engine::TextLabel>();
    // The text is set before waking because, without a start string, the label's own text is what
    // gets cut.
    label->SetText(text);
    auto* dots = object->AddComponent<UILoadingText>();
    dots->startString = startString;
    object->SetActive(true);
    return *label;
  }
  engine::TextLabel* label = nullptr;
};

TEST_F(LoadingDots, CyclesOneTwoThreeDotsEveryHalfSecondOfGameTime) {
  Label("Loading...");
  EXPECT_EQ(label->GetText(), "Loading...");
  // The first change comes on the first frame. Later ones take five 0.1 s steps each.
  Step(1, 0.1);
  EXPECT_EQ(label->GetText(), "Loading.");
  const char* expected[] = {"Loading..", "Loading...", "Loading.", "Loading.."};
  for (const char* text : expected) {
    Step(5, 0.1);
    EXPECT_EQ(label->GetText(), text);
  }
  engine->GetTime().SetTimeScale(0.0f);
  Step(20, 0.1);
  EXPECT_EQ(label->GetText(), "Loading..") << "frozen at time scale 0";
}

TEST_F(LoadingDots, RestartsFromTheStartStringWhenEnabledAgain) {
  Label("old", "Wait...");
  EXPECT_EQ(label->GetText(), "Wait...");
  Step(3, 0.1);
  EXPECT_EQ(label->GetText(), "Wait.");
  label->GetGameObject().SetActive(false);
  label->GetGameObject().SetActive(true);
  EXPECT_EQ(label->GetText(), "Wait...");
  Step(1, 0.1);
  EXPECT_EQ(label->GetText(), "Wait.");
}

TEST_F(LoadingDots, TextShorterThanTheStepsIsNeverCutBelowEmpty) {
  // The steps cut two, one and then no characters. With a single character the first two both
  // leave an empty string, and the third shows "a".
  Label("a");
  Step(1, 0.1);
  EXPECT_EQ(label->GetText(), "");
  Step(5, 0.1);
  EXPECT_EQ(label->GetText(), "");
  Step(5, 0.1);
  EXPECT_EQ(label->GetText(), "a");
}

}  // namespace
}  // namespace vesk::testing
