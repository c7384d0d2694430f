/*
 * Follows diamonds from a change of the balance to the icons that fly and the counters that catch
 * up. A growth of the balance makes the manager create icons under its parent, each inactive until
 * its delay ends, and the kept counters change when the icons land. SpawnDiamonds starts a flight
 * directly, and a flight that runs uses up the options set for it. Times are checked one frame
 * before and one frame after the expected moment, so the tests depend on the 0.05 s step.
 */
#include "game/DiamondsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/EngineTweens.h"
#include "framework/PooledObject.h"
#include "tests/game/diamonds/DiamondsFixture.h"

namespace vesk::testing {
namespace {

using engine::LogLevel;

// Counts by each icon's own active flag, since waiting icons are already children of the parent.
// The manager needs a master canvas, or its parent is null; icons sent to an above element's
// parent are not counted.
int ActiveIcons(const DiamondsManager& manager) {
  int active = 0;
  for (const engine::Transform* icon : manager.DiamondsParent()->Children()) {
    if (icon->GetGameObject().ActiveSelf()) ++active;
  }
  return active;
}



// The delay and duration expected for a flight of `count` icons; their sum is the whole duration,
// such as 1.5 + 0.8 = 2.3 for two icons.
struct TimingCase {
  int count;
  float startDelay;
  float delay;
  float duration;
};

TEST_F(DiamondsFixture, TimingFunctionsFollowTheFlightSize) {
  MakeMasterCanvas();
  DiamondsManager& manager = MakeManager(&MakeIconTemplate());
  const TimingCase cases[] = {
      {1, 0.0f, 1.0f, 0.3f},    // one icon: no scatter, and the extra delay is not used
      {1, 1.0f, 1.0f, 0.3f},
      {2, 0.0f, 1.5f, 0.8f},    // a few
      {250, 0.0f, 1.5f, 0.8f},  // beyond the cap, the same as the cap
      {250, 1.0f, 2.5f, 0.8f},
      {0, 0.0f, 1.2f, 1.1f},    // nothing to fly still answers
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count) + ", start delay " + std::to_string(c.startDelay));
    EXPECT_NEAR(manager.GetDelay(c.count, c.startDelay), c.delay, 1e-5);
    EXPECT_NEAR(manager.GetDuration(c.count, c.startDelay), c.duration, 1e-5);
    EXPECT_NEAR(manager.GetWholeDuration(c.count, c.startDelay), c.delay + c.duration, 1e-5);
  }
}

// The last two times match the timing functions: three icons have a delay of 1.5 and a duration of
// 0.8, so the counters change between 1.5 and 2.3.
struct FlightCase {
  int growth;
  int icons;
  double firstActive;  // seconds after the flight starts
  double lastActive;
  double countStart;   // the counters leave the old number
  double countEnd;     // and show the new one
};

class DiamondsFlight : public DiamondsFixture, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(DiamondsFlight, IconsAndCountersRunOnRealTimeInStepWithEachOther) {
  const FlightCase c = GetParam();
  MakeMasterCanvas();
  // Set before the manager exists, so this first balance starts no flight.
  balance->value(1000);
  DiamondsCount& main = MakeCounter(Kind::Main, {900, 1800, 0});
  DiamondsCount& overall = MakeCounter(Kind::Overall);
  DiamondsManager& manager = MakeManager(&MakeIconTemplate());
  ASSERT_EQ(manager.OverallDiamondsCounts().size(), 2u);
  Step(30);  // the counters' wake punches end
  // Game time stands still: the interface still plays.
  engine::Time::Current().SetTimeScale(0.0);

  // The write itself starts the flight: the icons exist on the next lines although no frame has
  // run.
  balance->value(1000 + c.growth);
  const std::string before = "1,000";
  // Appending the growth to "1,00" works for a single digit, as in "1,003"; 250 needs its own
  // text.
  const std::string after = c.growth == 250 ? "1,250" : "1,00" + std::to_string(c.growth);
  ASSERT_EQ(manager.DiamondsParent()->ChildCount(), static_cast<std::size_t>(c.icons));
  EXPECT_EQ(ActiveIcons(manager), 0) << "icons wait for their delay";

  int done = 0;
  // Turns a time since the start of the flight into a frame number and steps by the difference
  // from the last one. For 0.2 s, frame 4, the offsets -1 and +1 give frames 3 and 5. Calls must
  // go forward in time.
  const auto stepTo = [&](double seconds, int offset) {
    const int target = Frames(seconds) + offset;
    Step(target - done);
    done = target;
  };
  stepTo(c.firstActive, -1);
  EXPECT_EQ(ActiveIcons(manager), 0);
  stepTo(c.firstActive, +1);
  EXPECT_GE(ActiveIcons(manager), 1);
  // A single icon has the same first and last moment, so there is no stage at which just some
  // icons are active.
  if (c.icons > 1) {
    stepTo(c.lastActive, -1);
    EXPECT_LT(ActiveIcons(manager), c.icons);
  }
  stepTo(c.lastActive, +1);
  EXPECT_EQ(ActiveIcons(manager), c.icons);
  stepTo(c.countStart, -1);
  EXPECT_EQ(TextOf(main), before);
  EXPECT_EQ(TextOf(overall), before);
  stepTo(c.countEnd, +1);
  EXPECT_EQ(TextOf(main), after);
  EXPECT_EQ(TextOf(overall), after);
  // For the larger flights this is 1.0 + 0.3 + 0.2 = 1.5, where the counters start, plus 0.8 of
  // counting and 0.2 of shrinking; two spare frames follow.
  stepTo(c.lastActive + 0.3 + 0.2 + 0.8 + 0.2, +2);
  EXPECT_EQ(manager.DiamondsParent()->ChildCount(), 0u) << "every icon is removed after its shrink";
}

// One icon, a few, and a growth above the cap: 250 diamonds fly as 100 icons while the counters
// still gain 250.
INSTANTIATE_TEST_SUITE_P(Sizes, DiamondsFlight,
                         ::testing::Values(FlightCase{1, 1, 0.0, 0.0, 1.0, 1.3},
                                           FlightCase{3, 3, 0.2, 1.0, 1.5, 2.3},
                                           FlightCase{250, 100, 0.2, 1.0, 1.5, 2.3}));

TEST_F(DiamondsFixture, OneIconRestsAtThePlayerlessStartAndLandsOnTheMainCounter) {
  MakeMasterCanvas();
  MakeCounter(Kind::Main, {900, 1800, 0});
  DiamondsManager& manager = MakeManager(&MakeIconTemplate());
  manager.sizeFactor = 1.5f;
  manager.SpawnDiamonds(1);
  ASSERT_EQ(manager.DiamondsParent()->ChildCount(), 1u);
  engine::Transform& icon = *manager.DiamondsParent()->GetChild(0);
  EXPECT_EQ(icon.Position(), engine::Vector3(500, 1000, 0)) << "the screen centre without a player";
  EXPECT_EQ(icon.LocalScale(), engine::Vector3(3, 3, 3));
  Step(Frames(0.15));
  EXPECT_EQ(icon.Position(), engine::Vector3(500, 1000, 0)) << "it rests before the move";
  // With the three frames above this makes 21, or 1.05 s: the icon has landed but has not yet been
  // removed.
  Step(Frames(0.9));
  EXPECT_EQ(icon.Position(), engine::Vector3(900, 1800, 0));
}

TEST_F(DiamondsFixture, TargetsAndTheAboveElementPlaceTheNextFlight) {
  engine::Canvas& canvas = MakeMasterCanvas();
  DiamondsManager& manager = MakeManager(&MakeIconTemplate());
  // A world object ten units ahead of the camera: the screen centre at depth 10.
  engine::GameObject& start = *engine::GameObject::Create("Chest");
  start.GetTransform().SetPosition({0, 0, 10});
  engine::GameObject& end = *engine::GameObject::Create("Reward");
  end.AddComponent<engine::RectTransform>();
  end.GetTransform().SetParent(&canvas.GetTransform(), false);
  // Away from the default target at 90 % of the screen, so that landing here proves the given end
  // was used.
  end.GetTransform().SetPosition({100, 200, 0});
  engine::GameObject& panel = *engine::GameObject::Create("Panel");
  panel.AddComponent<engine::RectTransform>();
  panel.GetTransform().SetParent(&canvas.GetTransform(), false);
  engine::GameObject& above = *engine::GameObject::Create("Above");
  above.AddComponent<engine::RectTransform>();
  above.GetTransform().SetParent(&panel.GetTransform(), false);

  manager.SetTargets(&start, &end);
  manager.SetAboveTransform(&above.GetTransform());
  manager.SpawnDiamonds(1);
  ASSERT_EQ(panel.GetTransform().ChildCount(), 2u) << "the icon joined the above element's parent";
  // The icon takes the place just before the above element, which moves from index 0 to 1.
  engine::Transform& icon = *panel.GetTransform().GetChild(0);
  EXPECT_EQ(panel.GetTransform().GetChild(1), &above.GetTransform());
  EXPECT_EQ(icon.Position(), engine::Vector3(500, 1000, 10));
  Step(Frames(1.1));
  EXPECT_EQ(icon.Position(), engine::Vector3(100, 200, 0));
  EXPECT_EQ(manager.aboveTransform.Get(), nullptr);

  // The first flight used up its targets and above element, so this one falls back to the
  // manager's own parent and the default end.
  manager.SpawnDiamonds(1);
  Step(Frames(1.1));
  EXPECT_EQ(manager.DiamondsParent()->GetChild(0)->Position(), engine::Vector3(900, 1800, 0))
      << "no main counter: 90 % of the screen";
}

TEST_F(DiamondsFixture, AMultipliedLevelEndWaitsTheStartDelayAndSplitsTheCounts) {
  MakeMasterCanvas();
  balance->value(100);
  level->value(30);
  multiplier->value(1);
  DiamondsCount& main = MakeCounter(Kind::Main);
  DiamondsCount& levelCount = MakeCounter(Kind::Level);
  DiamondsCount& noBonus = MakeCounter(Kind::LevelNoBonus);
  DiamondsCount& bonus = MakeCounter(Kind::Bonus);
  DiamondsManager& manager = MakeManager(&MakeIconTemplate());
  Step(30);

  // The game manager's payout with multiplier 3: the delay, then the
  // balance, then the level count.
  multiplier->value(3);
  // Must be set before the balance, because writing the balance starts the flight and the flight
  // takes the delay and resets it.
  manager.startDelay = 1.0f;
  // The level of 30 becomes 90 with the multiplier of 3, so the balance gains the extra 60, and 60
  // icons fly.
  balance->value(160);
  level->value(90);
  EXPECT_EQ(manager.startDelay, 0.0f) << "the flight reset its options";

  Step(Frames(1.2) - 1);
  EXPECT_EQ(ActiveIcons(manager), 0) << "every icon waits one more second";
  Step(2);
  EXPECT_GE(ActiveIcons(manager), 1);
  EXPECT_LT(ActiveIcons(manager), 60);
  // 23 + 2 frames have run, and 50 - 24 - 2 = 24 more make 49, one frame before the 2.5 s at which
  // the counters start.
  Step(Frames(2.5) - Frames(1.2) - 1 - 1);
  EXPECT_EQ(TextOf(main), "100") << "the counters' timing includes the delay";
  // 66 - 50 + 2 = 18 frames bring the total to 67, one past the end at 3.3 s.
  Step(Frames(3.3) - Frames(2.5) + 2);
  EXPECT_EQ(TextOf(main), "160");
  EXPECT_EQ(TextOf(levelCount), "90");
  EXPECT_EQ(TextOf(noBonus), "30");
  EXPECT_EQ(TextOf(bonus), "60");
}

TEST_F(DiamondsFixture, AddDiamondsWritesTheBalanceBeforeTheLevelCount) {
  MakeMasterCanvas();
  DiamondsManager& manager = MakeManager(&MakeIconTemplate());
  std::vector<std::string> writes;
  // Each listener records the other variable's value, which reveals the order: the level is still
  // 0 when the balance changes, and the balance is already 5 when the level does.
  balance->BindListener(VeskInt::Callback([&] { writes.push_back("balance " + std::to_string(level->value())); }));
  level->BindListener(VeskInt::Callback([&] { writes.push_back("level " + std::to_string(balance->value())); }));
  manager.AddDiamonds(5);
  EXPECT_EQ(writes, (std::vector<std::string>{"balance 0", "level 5"}));
}

TEST_F(DiamondsFixture, ASpendingRefreshesTheKeptCountersWithoutIcons) {
  MakeMasterCanvas();
  balance->value(100);
  DiamondsCount& main = MakeCounter(Kind::Main);
  DiamondsCount& bound = MakeCounter(Kind::OverallNoBonus);
  DiamondsManager& manager = MakeManager(&MakeIconTemplate());
  Step(30);
  balance->value(40);
  EXPECT_EQ(manager.DiamondsParent()->ChildCount(), 0u);
  EXPECT_EQ(TextOf(bound), "40") << "a bound counter jumps down at once";
  EXPECT_EQ(TextOf(main), "100") << "the kept counters take 0.1 s";
  // Three frames are 0.15 s, just over the 0.1 s that the kept counters take.
  Step(3);
  EXPECT_EQ(TextOf(main), "40");
}

TEST_F(DiamondsFixture, ARefusedFlightKeepsItsOptionsAndARunOneResetsThem) {
  MakeMasterCanvas();
  engine::GameObject& start = *engine::GameObject::Create("start");
  DiamondsManager& manager = MakeManager(nullptr);
  manager.SetTargets(&start, nullptr);
  manager.SetStartDelay(2.0f);
  // A refused flight must leave the targets and the delay alone, so they still apply to the next
  // one that runs.
  manager.SpawnDiamonds(5);
  EXPECT_EQ(manager.startTarget.Get(), &start) << "no icon template: nothing flew";
  EXPECT_EQ(manager.startDelay, 2.0f);
  manager.diamondPrefab = &MakeIconTemplate();
  manager.SpawnDiamonds(0);
  EXPECT_EQ(manager.startDelay, 2.0f) << "no amount: nothing flew";
  manager.SpawnDiamonds(5);
  EXPECT_EQ(manager.startTarget.Get(), nullptr);
  EXPECT_EQ(manager.startDelay, 0.0f);
}

TEST_F(DiamondsFixture, WithoutAMasterCanvasNoIconFlies) {
  balance->value(10);
  DiamondsCount& main = MakeCounter(Kind::Main);
  DiamondsManager& manager = MakeManager(&MakeIconTemplate());
  EXPECT_EQ(log.Count(LogLevel::Warning, DiamondsManager::kNoMasterCanvasText), 1);
  EXPECT_EQ(manager.DiamondsParent(), nullptr);
  balance->value(20);
  // Three seconds is longer than a normal flight with its count, so the old text is not merely
  // waiting.
  Step(60);
  EXPECT_EQ(TextOf(main), "10") << "growth does not refresh the kept counters then";
  balance->value(5);
  Step(3);
  EXPECT_EQ(TextOf(main), "5") << "decreases still do";
}

TEST_F(DiamondsFixture, APooledIconComesBackAtTheTemplatesScale) {
  MakeMasterCanvas();
  engine::GameObject& icon = MakeIconTemplate();
  // With this component on the template, a finished icon is kept inactive for reuse.
  icon.AddComponent<PooledObject>();
  DiamondsManager& manager = MakeManager(&icon);
  manager.SpawnDiamonds(1);
  // The whole life of a single icon, 1.5 s, ends with a shrink; reuse without restoring the scale
  // would bring it back shrunken.
  Step(Frames(1.5));
  ASSERT_EQ(ActiveIcons(manager), 0) << "the icon went back to the pool";
  manager.SpawnDiamonds(1);
  Step(1);
  // Also guarantees that the loop below finds an icon to check.
  ASSERT_EQ(ActiveIcons(manager), 1);
  for (const engine::Transform* copy : manager.DiamondsParent()->Children()) {
    if (copy->GetGameObject().ActiveSelf()) {
      EXPECT_EQ(copy->LocalScale(), engine::Vector3(2, 2, 2));
    }
  }
}

}  // namespace
}  // namespace vesk::testing
