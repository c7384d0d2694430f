/*
 * Walks the tutorial through its hints and checks the instruction number, the slow-motion feedback
 * and the ability's progress counter after each step. Tests move the diver's progress values,
 * height and touch input by hand, with the level number and platform score deciding which hints
 * apply. An instruction of -1 means that none is shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiveFixture.h"
#include "characters/abilities/TutorialAbility.h"
#include "game/DivingPlatform.h"

namespace vesk::testing {
namespace {

using Raised = std::vector<std::string>;

class TutorialAbilityTest : public DiveFixture {
 protected:
  TutorialAbilityTest() : diver(MakeDiver()) {
    // The platform never wakes: only its score is read.
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // Must come before the platform is added below it, or the platform would wake.
    holder->SetActive(false);
    engine::GameObject* object = engine::GameObject::Create("Platform");
    object->GetTransform().SetParent(&holder->GetTransform());
    platform = object->AddComponent<DivingPlatform>();
    diver.platform = platform;
    tutorial = diver.GetGameObject().AddComponent<TutorialAbility>();
    diver.horizontalTarget = 0.4f;
    diver.verticalTarget = 0.6f;
    Step();
    RaisedFeedbacks().clear();
  }
  int Instructions() const { return data->instructions->value(); }

  TestDiver& diver;
  DivingPlatform* platform = nullptr;
  TutorialAbility* tutorial = nullptr;
};

TEST_F(TutorialAbilityTest, FirstDiveOfLevelOnePausesForThePressAndTheRelease) {
  // Both pointers have targets, 0.4 and 0.6; 0.2 is still short of the first.
  diver.horizontalProgress = 0.2f;
  Step();
  EXPECT_EQ(Instructions(), -1);
  EXPECT_TRUE(RaisedFeedbacks().empty());

  diver.horizontalProgress = 0.45f;  // the pointer reaches its target
  Step();
  EXPECT_EQ(Instructions(), 0);
  // Each start of slow motion is preceded by an end, so one pause adds two entries and leaving it
  // adds a third.
  EXPECT_EQ(RaisedFeedbacks(), (Raised{"SlowmotionEnd", "SlowmotionStart"}));
  Step(5);
  EXPECT_EQ(tutorial->slowmotion, 1);  // waits for the press

  inputs->touchDown(true);
  Step();
  EXPECT_EQ(Instructions(), -1);
  EXPECT_EQ(RaisedFeedbacks(), (Raised{"SlowmotionEnd", "SlowmotionStart", "SlowmotionEnd"}));

  diver.verticalProgress = 0.3f;
  Step();
  // The counter runs 0 to 4: 1 waits for the press, 2 for the marker, 3 for the release, and 4 is
  // finished.
  EXPECT_EQ(tutorial->slowmotion, 2);
  diver.verticalProgress = 0.65f;  // the marker reaches its target
  Step();
  EXPECT_EQ(Instructions(), 1);
  EXPECT_EQ(tutorial->slowmotion, 3);

  inputs->touchDown(false);
  Step();
  EXPECT_EQ(Instructions(), -1);
  EXPECT_EQ(tutorial->slowmotion, 4);
  EXPECT_EQ(RaisedFeedbacks(), (Raised{"SlowmotionEnd", "SlowmotionStart", "SlowmotionEnd", "SlowmotionEnd",
                                       "SlowmotionStart", "SlowmotionEnd"}));
  Step(5);
  EXPECT_EQ(RaisedFeedbacks().size(), 6u);  // done
}

TEST_F(TutorialAbilityTest, AfterTwoPointsTheFlipHintWaitsForHeightWithoutAFinger) {
  platform->score = 2;
  diver.horizontalProgress = 1;  // the aim hints belong to score 0 only
  Begin(diver);
  diver.Next();  // Flipping
  // A height of 16 is too low for the hint and 17 is enough, but a finger on the screen still
  // holds it back.
  diver.GetTransform().SetPosition({0, 16, 0});
  Step();
  EXPECT_EQ(Instructions(), -1);
  inputs->touchDown(true);
  diver.GetTransform().SetPosition({0, 17, 0});
  Step();
  EXPECT_EQ(Instructions(), -1);
  inputs->touchDown(false);
  Step();
  EXPECT_EQ(Instructions(), 2);
  EXPECT_EQ(RaisedFeedbacks(), (Raised{"SlowmotionEnd", "SlowmotionStart"}));
  inputs->touchDown(true);  // the press ends the pause
  Step();
  EXPECT_EQ(Instructions(), -1);
  // Here one pause is the whole sequence, so the counter ends at 2.
  EXPECT_EQ(tutorial->slowmotion, 2);
}

TEST_F(TutorialAbilityTest, NothingOutsideLevelOneOrWithOnePoint) {
  struct Case {
    int level;
    int score;
  };
  // Level 2 without points, then level 1 with one point. Both cases share one ability, so its
  // counter must still be 0 after the first.
  for (const Case& c : {Case{2, 0}, Case{1, 1}}) {
    data->levelNumber->value(c.level);
    platform->score = c.score;
    diver.horizontalProgress = 1;
    diver.verticalProgress = 0;
    Step();
    // The marker goes from 0 to 1 across two frames, so it passes its target while being watched.
    diver.verticalProgress = 1;
    Step();
    EXPECT_EQ(Instructions(), -1);
    EXPECT_TRUE(RaisedFeedbacks().empty()) << c.level << " " << c.score;
    EXPECT_EQ(tutorial->slowmotion, 0);
  }
}

}  // namespace
}  // namespace vesk::testing
