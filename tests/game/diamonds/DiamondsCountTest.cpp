/*
 * Checks the number a counter shows for a given balance, level and multiplier, and how that number
 * and its punch tween behave over time. Tests write the fixture's variables, build a counter and
 * read back its label, bonus or tweens. A value written before the counter is built shows at once,
 * while a later increase needs frames to count up.
 */
#include "game/DiamondsCount.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/tween/EngineTweens.h"
#include "tests/game/diamonds/DiamondsFixture.h"

namespace vesk::testing {
namespace {

struct TextCase {
  Kind kind;
  bool useKMB;
  std::string text;
};

class CounterTexts : public DiamondsFixture, public ::testing::WithParamInterface<TextCase> {};

// Balance 1500, level 90 after a multiplier of 3: the bonus is 60.
TEST_P(CounterTexts, EachKindShowsItsNumber) {
  const TextCase c = GetParam();
  // The variables are set before the counter exists, so its first text must already be right; no
  // frame is run here.
  balance->value(1500);
  level->value(90);
  multiplier->value(3);
  DiamondsCount& counter = MakeCounter(c.kind, {500, 1000, 0}, c.useKMB);
  EXPECT_EQ(TextOf(counter), c.text);
}

// Worked through: the bonus is 90 - 90 / 3 = 60, so the balance without it is 1500 - 60 = 1440 and
// the level without it is 90 / 3 = 30.
INSTANTIATE_TEST_SUITE_P(Kinds, CounterTexts,
                         ::testing::Values(TextCase{Kind::Main, false, "1,500"},
                                           TextCase{Kind::Overall, false, "1,500"},
                                           TextCase{Kind::OverallNoBonus, false, "1,440"},
                                           TextCase{Kind::Level, false, "90"},
                                           TextCase{Kind::LevelNoBonus, false, "30"},
                                           TextCase{Kind::Bonus, false, "60"},
                                           TextCase{Kind::Multiplicator, false, "x3"},
                                           TextCase{Kind::Overall, true, "1.5K"}));

TEST_F(DiamondsFixture, NumbersAreGroupedInTheCurrentCulture) {
  engine::Services::Current().Culture().SetCurrent(*engine::Culture::FromName("de-DE"));
  balance->value(1500);
  EXPECT_EQ(TextOf(MakeCounter(Kind::Overall)), "1.500");
}

TEST_F(DiamondsFixture, TheBonusTruncatesTowardZeroAndAZeroMultiplierCountsAsOne) {
  DiamondsCount& bonus = MakeCounter(Kind::Bonus);
  level->value(10);
  multiplier->value(3);
  EXPECT_EQ(bonus.GetBonus(), 7);  // 10 - 10 div 3
  // -10 div 3 is -3, so the bonus is -10 + 3 = -7; rounding down would give -4 and a bonus of -6.
  level->value(-10);
  EXPECT_EQ(bonus.GetBonus(), -7);
  multiplier->value(0);
  EXPECT_EQ(bonus.GetBonus(), 0);
}

TEST_F(DiamondsFixture, ABoundCounterCountsUpAndJumpsDown) {
  level->value(10);
  DiamondsCount& counter = MakeCounter(Kind::Level);
  Step(20);
  level->value(50);
  EXPECT_EQ(TextOf(counter), "10") << "an increase counts over textDuration";
  // Five frames are 0.25 s, inside the count; six more make 0.55 s, by which time it must be over.
  Step(5);
  const int midway = std::stoi(TextOf(counter));
  EXPECT_GT(midway, 10);
  EXPECT_LT(midway, 50);
  Step(6);
  EXPECT_EQ(TextOf(counter), "50");
  level->value(20);
  EXPECT_EQ(TextOf(counter), "20") << "a decrease never counts down";

  counter.textAnimations = false;
  level->value(30);
  EXPECT_EQ(TextOf(counter), "30") << "without animations it jumps up too";
}

TEST_F(DiamondsFixture, ACountStartsFromZeroWhenAsked) {
  level->value(40);
  DiamondsCount& counter = MakeCounter(Kind::Level);
  // Waking has already shown 40, so the "0" below can come only from the refresh.
  counter.startFromZero = true;
  counter.RefreshText(1.0f, 0.0f);
  EXPECT_EQ(TextOf(counter), "0");
  Step(4);
  EXPECT_LT(std::stoi(TextOf(counter)), 40);
  Step(20);
  EXPECT_EQ(TextOf(counter), "40");
}

TEST_F(DiamondsFixture, PunchesSkipZeroAndRepunchAfterAFifthOfTheirLength) {
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  DiamondsCount& counter = MakeCounter(Kind::Level);
  engine::Transform& transform = counter.GetTransform();
  EXPECT_FALSE(tweens.IsTweeningTarget(&transform)) << "a counter whose value is 0 does not punch";

  counter.SetText(5);
  ASSERT_EQ(tweens.Find(engine::TweenQuery::ByTarget(&transform)).size(), 1u);
  // The handle is kept so that later lines can tell whether the same punch still runs or a new one
  // took its place.
  const engine::Tween first = tweens.Find(engine::TweenQuery::ByTarget(&transform)).front();
  Step(1);  // 0.05 s: under 20 % of 0.5 s
  counter.SetText(6);
  EXPECT_EQ(tweens.Find(engine::TweenQuery::ByTarget(&transform)).front(), first);
  Step(2);  // 0.15 s
  counter.SetText(7);
  EXPECT_FALSE(first.IsActive()) << "the running punch was replaced";
  EXPECT_EQ(tweens.Find(engine::TweenQuery::ByTarget(&transform)).size(), 1u);

  counter.punch = false;
  // One second outlasts the 0.5 s punch still running, so a tween found afterwards could only be a
  // new one.
  Step(20);
  counter.SetText(8);
  EXPECT_FALSE(tweens.IsTweeningTarget(&transform));
}

}  // namespace
}  // namespace vesk::testing
