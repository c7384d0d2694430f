// Showing the ladder after counted wins, the reward timer, the collect view
// and the collection.

#include <gtest/gtest.h>

#include <string>

#include "engine/tween/EngineTweens.h"
#include "game/DiamondsManager.h"
#include "tests/ui/ladder/LadderFixture.h"
#include "ui/UICanvas.h"

namespace vesk::testing {
namespace {

class LeaguesShow : public LadderFixture {
 protected:
  // A ladder whose stored win count is `stored`, every start-up animation over.
  LeaguesBehavior& Settled(int stored, int rows = 5, int tiles = 10) {
    Store().SetInt(LeaguesBehavior::kWinCountKey, stored);
    wins->value(3);
    LeaguesBehavior& made = MakeLadder(rows, tiles);
    Step(60);
    return made;
  }
  static float Scale(const RankItem& row) { return row.GetTransform().LocalScale().x; }
  // A master canvas and the diamond manager with its icon template.
  DiamondsManager& MakeDiamondsManager() {
    canvas->GetGameObject().AddComponent<UICanvas>();
    engine::GameObject* holder = engine::GameObject::Create("Templates");
    holder->SetActive(false);
    engine::RectTransform* icon = MakeRect("Diamond Icon", &holder->GetTransform());
    engine::GameObject* object = engine::GameObject::Create("DiamondsManager");
    object->SetActive(false);
    auto* manager = object->AddComponent<DiamondsManager>();
    manager->diamondPrefab = &icon->GetGameObject();
    object->SetActive(true);
    return *manager;
  }
  // The canvas-space x of a tile's background: 0 when the strip centres it.
  float TileX(std::size_t i) const {
    const engine::Transform& background = Tile(i).background->GetTransform();
    return canvas->GetTransform().InverseTransformPoint(background.Position()).x;
  }
};

TEST_F(LeaguesShow, FourthWinMovesThePlayerToTheTop) {
  LeaguesBehavior& ladder = Settled(3);
  ASSERT_EQ(PlayerPosition(), 1u);
  RankItem* formerTop = &RowAt(0);

  wins->value(4);
  EXPECT_EQ(ladder.winCount, 4);
  ASSERT_EQ(PlayerPosition(), 0u);
  EXPECT_EQ(&RowAt(1), formerTop);
  // Every row pops in again from nothing, one after the other.
  for (std::size_t p = 0; p < 5; ++p) EXPECT_EQ(Scale(RowAt(p)), 0.0f) << p;
  Step(4);
  EXPECT_GT(Scale(RowAt(0)), 0.0f);
  // The ranks change when the slides arrive.
  EXPECT_EQ(ladder.Player()->playerRank->GetText(), "#2");

  Step(30);
  EXPECT_FLOAT_EQ(RowY(*ladder.Player()), 0.0f);
  EXPECT_EQ(ladder.Player()->playerRank->GetText(), "#1");
  EXPECT_FLOAT_EQ(RowY(*formerTop), -100.0f);
  EXPECT_EQ(formerTop->playerRank->GetText(), "#2");
  for (std::size_t p = 0; p < 5; ++p) EXPECT_FLOAT_EQ(Scale(RowAt(p)), 1.0f) << p;
}

TEST_F(LeaguesShow, FifthWinIsALeagueUp) {
  LeaguesBehavior& ladder = Settled(4);
  const std::string opponents = StoredNames();
  ASSERT_NEAR(TileX(0), 0.0f, 0.5f);

  wins->value(4);
  ASSERT_EQ(ladder.winCount, 5);
  EXPECT_EQ(ladder.leagueIndex, 1);
  EXPECT_FALSE(ladder.leagueUpText->ActiveSelf());
  Step(11);  // the tiles wait animationDelay
  EXPECT_TRUE(ladder.leagueUpText->ActiveSelf());
  EXPECT_TRUE(Tile(0).isCompleted);
  EXPECT_TRUE(Tile(0).isRewardCollected);
  EXPECT_EQ(ladder.currentReward, 200);
  // Without a diamond manager the pot shows at once.
  EXPECT_EQ(ladder.rewardText->GetText(), "200");

  // The rows panel leaves to the left, then comes back with new opponents.
  Step(12);
  EXPECT_LT(ladder.ranksPanel->AnchoredPosition().x, -500.0f);
  EXPECT_EQ(StoredNames(), opponents);
  Step(3);
  EXPECT_GT(ladder.ranksPanel->AnchoredPosition().x, 0.0f);
  EXPECT_NE(StoredNames(), opponents);
  Step(10);
  EXPECT_FLOAT_EQ(ladder.ranksPanel->AnchoredPosition().x, 0.0f);
  EXPECT_EQ(PlayerPosition(), 4u);
  EXPECT_FLOAT_EQ(RowY(*ladder.Player()), -400.0f);
  EXPECT_EQ(ladder.Player()->playerRank->GetText(), "#5");
  // The tile strip centres the new league.
  EXPECT_EQ(ladder.CurrentLeagueItem(), &Tile(1));
  EXPECT_NEAR(TileX(1), 0.0f, 0.5f);
  // The finished tile is back to normal size, the new one enlarged.
  Step(20);
  EXPECT_FLOAT_EQ(Tile(0).GetTransform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(Tile(1).GetTransform().LocalScale().x, 1.2f);
}

TEST_F(LeaguesShow, LeagueUpRewardFliesAndCountsUpBeforeTheRowsMove) {
  DiamondsManager& manager = MakeDiamondsManager();
  balance->value(50);
  LeaguesBehavior& ladder = Settled(4);
  const float flight = manager.GetWholeDuration(100, 0.0f);
  const float countStart = manager.GetDelay(200, 0.0f);
  const int framesPerSecond = 20;

  wins->value(4);
  Step(static_cast<int>(0.5f * framesPerSecond) + 1);  // the tiles' first wait
  EXPECT_TRUE(engine::EngineTweens::Current().IsTweeningId(LeaguesBehavior::kRewardTextTweenId));
  EXPECT_EQ(ladder.rewardText->GetText(), "100");
  // The icons fly to the pot text, drawn beside it; the balance is not touched.
  int icons = 0;
  for (const engine::Transform* child : ladder.rewardPanel->GetTransform().Children()) {
    icons += child->GetGameObject().Name() == "Diamond Icon";
  }
  EXPECT_GT(icons, 0);
  EXPECT_EQ(balance->value(), 50);

  Step(static_cast<int>((countStart + 0.1f) * framesPerSecond));
  const std::string counting = ladder.rewardText->GetText();
  EXPECT_NE(counting, "100");
  // The rows panel waits for the whole flight before it leaves.
  EXPECT_FLOAT_EQ(ladder.ranksPanel->AnchoredPosition().x, 0.0f);
  Step(static_cast<int>((flight + 2.0f) * framesPerSecond));
  EXPECT_EQ(ladder.rewardText->GetText(), "200");
  EXPECT_FLOAT_EQ(ladder.ranksPanel->AnchoredPosition().x, 0.0f);
  EXPECT_EQ(PlayerPosition(), 4u);
  EXPECT_EQ(balance->value(), 50);
}

TEST_F(LeaguesShow, TimerShowsHoursMinutesAndTicksTheSeconds) {
  StoreRewardTime(now.AddSeconds(9 * 3600 + 30));
  LeaguesBehavior& ladder = Settled(2);
  EXPECT_EQ(ladder.rewardRemainingText->GetText(), "9h \n0min");
  EXPECT_FLOAT_EQ(ladder.rewardRemainingCircle->FillAmount(), 0.5f);

  now = now.AddSeconds(61);
  Step();
  EXPECT_EQ(ladder.rewardRemainingText->GetText(), "8h \n59min");
  EXPECT_FLOAT_EQ(ladder.rewardRemainingCircle->FillAmount(), 29.0f / 60.0f);
  EXPECT_FALSE(ladder.collectButton->ActiveSelf());
}

TEST_F(LeaguesShow, RewardFallingDueOpensTheCollectViewInTheSameFrame) {
  StoreRewardTime(now.AddSeconds(30));
  LeaguesBehavior& ladder = Settled(7);
  ASSERT_FALSE(ladder.collectButton->ActiveSelf());

  now = now.AddSeconds(31);
  Step();
  EXPECT_EQ(ladder.rewardRemainingText->GetText(), LeaguesBehavior::kFinishedText);
  EXPECT_FLOAT_EQ(ladder.rewardRemainingCircle->FillAmount(), 1.0f);
  EXPECT_TRUE(ladder.collectButton->ActiveSelf());
  EXPECT_TRUE(ladder.collectRewardText->GetGameObject().ActiveSelf());
  EXPECT_EQ(ladder.collectRewardText->GetText(), "200");
  EXPECT_FALSE(ladder.rewardUnlockingText->GetGameObject().ActiveSelf());
  for (std::size_t i = 0; i < 10; ++i) EXPECT_FALSE(Tile(i).rewardText->GetGameObject().ActiveSelf()) << i;

  Step(20);
  EXPECT_FALSE(ladder.leaderboardPanel->ActiveSelf());
  EXPECT_FALSE(ladder.nextButton->ActiveSelf());
  EXPECT_FLOAT_EQ(ladder.rewardPanel->AnchoredPosition().y, 550.0f);
  EXPECT_FLOAT_EQ(ladder.leaguesPanel->AnchoredPosition().y, 250.0f);
}

TEST_F(LeaguesShow, CollectingPaysThePotAndStartsTheLadderAgain) {
  StoreRewardTime(now.AddSeconds(-1));
  balance->value(1000);
  LeaguesBehavior& ladder = Settled(15);
  ASSERT_EQ(ladder.currentReward, 700);
  ASSERT_TRUE(ladder.collectButton->ActiveSelf());
  const std::string opponents = StoredNames();

  ladder.CollectReward();
  EXPECT_EQ(balance->value(), 1700);
  EXPECT_EQ(ladder.winCount, 0);
  EXPECT_EQ(Store().GetInt(LeaguesBehavior::kWinCountKey), 0);
  EXPECT_EQ(ladder.currentReward, 100);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_FALSE(Tile(i).isCompleted) << i;
    EXPECT_TRUE(Tile(i).rewardText->GetGameObject().ActiveSelf()) << i;
  }
  EXPECT_EQ(ladder.CurrentLeagueItem(), &Tile(0));
  EXPECT_EQ(ladder.GetNextRewardTime(), now.AddSeconds(24 * 3600));
  EXPECT_NE(StoredNames(), opponents);
  EXPECT_FALSE(ladder.collectButton->ActiveSelf());
  EXPECT_TRUE(ladder.nextButton->ActiveSelf());
  EXPECT_TRUE(ladder.leaderboardPanel->ActiveSelf());

  Step(30);
  EXPECT_FALSE(ladder.collectButton->ActiveSelf());
  EXPECT_NEAR(TileX(0), 0.0f, 0.5f);
  // The win count stays at 0 across a restart.
  engine::Object::Destroy(&ladder.GetGameObject());
  Step();
  LeaguesBehavior& restarted = MakeLadder(5, 10);
  EXPECT_EQ(restarted.winCount, 0);
  EXPECT_EQ(restarted.leagueIndex, 0);
}

TEST_F(LeaguesShow, ALadderGoneDuringTheCollectFlightPaysOncePerPeriodAcrossARestart) {
  DiamondsManager& manager = MakeDiamondsManager();
  StoreRewardTime(now.AddSeconds(-1));
  balance->value(1000);
  LeaguesBehavior& ladder = Settled(15);
  ASSERT_EQ(ladder.currentReward, 700);
  ASSERT_GT(manager.GetWholeDuration(700, 0.0f), 0.1f) << "the collection waits for a flight";

  ladder.CollectReward();
  EXPECT_EQ(balance->value(), 1700);
  // Paid: the reset and the next period are stored at once, before the icons land.
  EXPECT_EQ(Store().GetInt(LeaguesBehavior::kWinCountKey), 0);
  EXPECT_EQ(ladder.GetNextRewardTime(), now.AddSeconds(24 * 3600));
  // The screen goes (the game quits) while the icons fly.
  Step();
  engine::Object::Destroy(&ladder.GetGameObject());
  Step(60);

  // The next run opens no collect view and pays nothing more.
  LeaguesBehavior& restarted = MakeLadder(5, 10);
  Step(30);
  EXPECT_EQ(restarted.winCount, 0);
  EXPECT_EQ(restarted.currentReward, 100);
  EXPECT_GT(restarted.GetNextRewardRemainingTime(), 23.0 * 3600.0);
  EXPECT_FALSE(restarted.collectButton->ActiveSelf());
  EXPECT_EQ(balance->value(), 1700);
}

TEST_F(LeaguesShow, LadderWithoutTilesPaysItsPotOncePerPeriod) {
  StoreRewardTime(now.AddSeconds(-1));
  balance->value(0);
  Store().SetInt(LeaguesBehavior::kWinCountKey, 3);
  LeaguesBehavior& ladder = MakeLadder(5, 0, false);
  ladder.currentReward = 300;
  ladder.GetGameObject().SetActive(true);
  Step();
  ASSERT_TRUE(ladder.collectButton->ActiveSelf());

  ladder.CollectReward();
  EXPECT_EQ(balance->value(), 300);
  Step(30);
  // A new period began: no collect view, nothing more to collect now.
  EXPECT_FALSE(ladder.collectButton->ActiveSelf());
  EXPECT_GT(ladder.GetNextRewardRemainingTime(), 0.0);
}

TEST_F(LeaguesShow, SkippedLevelShowsTheLadderAsItWas) {
  data->gameInstance->isLevelWon = false;
  LeaguesBehavior& ladder = Settled(3);
  // The win still counts (skipping is allowed), but nothing moves.
  wins->value(4);
  EXPECT_EQ(ladder.winCount, 4);
  for (std::size_t p = 0; p < 5; ++p) {
    EXPECT_FLOAT_EQ(Scale(RowAt(p)), 1.0f) << p;
    EXPECT_FALSE(engine::EngineTweens::Current().IsTweeningTarget(&RowAt(p).GetTransform())) << p;
  }
  // A due reward does not open the collect view on showing; the timer
  // opens it at its next frame.
  now = now.AddSeconds(2 * 24 * 3600);
  ladder.Show();
  EXPECT_FALSE(ladder.collectButton->ActiveSelf());
  Step();
  EXPECT_TRUE(ladder.collectButton->ActiveSelf());
}

}  // namespace
}  // namespace vesk::testing
