// The ladder's model: formulas, start-up from the stored state, win
// counting, opponents by row position, the reward time and the skip rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/VeskExtensions.h"
#include "tests/ui/ladder/LadderFixture.h"

namespace vesk::testing {
namespace {

using LeaguesModel = LadderFixture;

TEST_F(LeaguesModel, RowAndLeagueFollowTheWinCount) {
  LeaguesBehavior& ladder = MakeLadder(5, 10);
  struct Case {
    int wins;
    int player;
    int league;
    bool maxRank;
  };
  // With five rows, each league takes five wins: 9 wins give league 9 / 5 = 1 and row 4 - 9 % 5 =
  // 0. At 50 the league is 10, one past the last tile, and not yet max rank. From 51 on the league
  // stays at 10 while the row climbs to 0 at 54 and remains there.
  const std::vector<Case> cases = {
      {0, 4, 0, false},  {1, 3, 0, false},  {4, 0, 0, false},  {5, 4, 1, false}, {9, 0, 1, false},
      {50, 4, 10, false}, {51, 3, 10, true}, {54, 0, 10, true}, {55, 0, 10, true}, {80, 0, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wins);
    ladder.winCount = c.wins;
    EXPECT_EQ(ladder.GetPlayerIndex(), c.player);
    EXPECT_EQ(ladder.GetLeagueIndex(), c.league);
    EXPECT_EQ(ladder.IsMaxRank(), c.maxRank);
  }
}

TEST_F(LeaguesModel, TileRewardsGrowAndRoundUpToHundreds) {
  // One tile is enough, since the reward is worked out from the index alone, even past the last
  // tile.
  LeaguesBehavior& ladder = MakeLadder(5, 1);
  // Each value is 100 * 1.5^i rounded up to a hundred: i = 2 gives 225, so 300, and i = 4 gives
  // 506.25, so 600.
  const std::vector<int> expected = {100, 200, 300, 400, 600, 800, 1200, 1800, 2600, 3900, 5800, 8700};
  for (int i = 0; i < static_cast<int>(expected.size()); ++i) EXPECT_EQ(ladder.GetLeagueReward(i), expected[i]) << i;
}

TEST_F(LeaguesModel, StartUpRestoresTheStoredLadder) {
  struct Case {
    int stored;
    int gameWins;
    int player;
    int league;
    int pot;
  };
  // The pot is a base of 100 plus the rewards of the completed tiles. For 15 wins that is league 3
  // and 100 + 100 + 200 + 300 = 700.
  const std::vector<Case> cases = {
      {5, 3, 4, 1, 200},
      {15, 3, 4, 3, 700},
      {50, 9, 4, 10, 100 + 100 + 200 + 300 + 400 + 600 + 800 + 1200 + 1800 + 2600 + 3900},
      // A new game (no win yet) starts the ladder again whatever was stored.
      {15, 0, 4, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Both counts must be in place before MakeLadder, which restores the ladder from them.
    Store().SetInt(LeaguesBehavior::kWinCountKey, c.stored);
    wins->value(c.gameWins);
    LeaguesBehavior& ladder = MakeLadder(5, 10);
    EXPECT_EQ(ladder.playerIndex, c.player);
    EXPECT_EQ(PlayerPosition(), static_cast<std::size_t>(c.player));
    EXPECT_EQ(ladder.leagueIndex, c.league);
    EXPECT_EQ(ladder.currentReward, c.pot);
    EXPECT_EQ(ladder.PreviousReward(), c.pot);
    EXPECT_EQ(ladder.rewardText->GetText(), VeskExtensions::ToKMBFormat(c.pot));
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(Tile(i).isCompleted, i < c.league) << i;
      EXPECT_EQ(Tile(i).isRewardCollected, i < c.league) << i;
      // Tile numbers count down, from 10 on the first tile to 1 on the last.
      EXPECT_EQ(Tile(i).rankNumber->GetText(), std::to_string(10 - i));
    }
    // League 10 has no tile of its own, so the current tile stays at index 9.
    EXPECT_EQ(ladder.CurrentLeagueItem(), &Tile(std::min(c.league, 9)));
    // The old ladder has to be gone before the next case sets wins, or it would react to that
    // change too.
    engine::Object::Destroy(&ladder.GetGameObject());
    Step();
  }
}

TEST_F(LeaguesModel, RowsArePlacedByPositionWithThePlayerAmongThem) {
  // Two wins lift the player two rows from the bottom, from position 4 to 2.
  Store().SetInt(LeaguesBehavior::kWinCountKey, 2);
  LeaguesBehavior& ladder = MakeLadder(5, 3);
  ASSERT_EQ(PlayerPosition(), 2u);
  for (std::size_t p = 0; p < 5; ++p) {
    EXPECT_FLOAT_EQ(RowY(RowAt(p)), -100.0f * static_cast<float>(p));
    EXPECT_EQ(RowAt(p).playerRank->GetText(), "#" + std::to_string(p + 1));
  }
  EXPECT_EQ(NameAt(2), "You");
  EXPECT_TRUE(ladder.Player()->background->Enabled());
  // Opponents got distinct names, and the player's position holds none.
  const std::vector<std::string> stored = {NameAt(0), NameAt(1), "", NameAt(3), NameAt(4)};
  std::string joined;
  // The empty entry leaves two commas side by side, as in "Ada,Bo,,Cy,Di".
  for (std::size_t p = 0; p < stored.size(); ++p) joined += (p > 0 ? "," : "") + stored[p];
  EXPECT_EQ(StoredNames(), joined);
  EXPECT_NE(NameAt(0), NameAt(1));
  // Rows are placed by code from now on.
  EXPECT_FALSE(ladder.ranksPanel->GetGameObject().GetComponent<engine::VerticalLayoutGroup>()->Enabled());
}

TEST_F(LeaguesModel, OpponentsBelongToRowPositionsAndSurviveARestart) {
  // The leading comma makes position 0 empty, so Zed belongs to position 1 and Yan to 2. Position
  // 3 is absent from the text.
  Store().SetString(LeaguesBehavior::kStoredUsernamesKey, ",Zed,Yan");
  Store().SetString(LeaguesBehavior::kStoredFlagsKey, ",Peru flag,Japan");
  MakeLadder(5, 3);
  // W 0: the player is on the bottom row.
  EXPECT_EQ(NameAt(1), "Zed");
  EXPECT_EQ(NameAt(2), "Yan");
  EXPECT_EQ(RowAt(1).flag->GetSprite()->Name(), "Peru flag");  // found by image name
  EXPECT_EQ(RowAt(2).flag->GetSprite()->Name(), "Japan flag");  // found by key
  // Missing positions got new names; the stored text grew to every row.
  const std::string stored = StoredNames();
  // Four commas separate five entries, one for each row.
  EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), 4);
  EXPECT_FALSE(NameAt(0).empty());
  EXPECT_FALSE(NameAt(3).empty());
  const std::string flags = Store().GetString(LeaguesBehavior::kStoredFlagsKey);

  // Only the settings store links this ladder to the next one, so equal names and flags must have
  // come from the stored text.
  ladder->GetGameObject().SetActive(false);
  MakeLadder(5, 3);
  EXPECT_EQ(StoredNames(), stored);
  EXPECT_EQ(Store().GetString(LeaguesBehavior::kStoredFlagsKey), flags);
  EXPECT_EQ(NameAt(1), "Zed");
}

TEST_F(LeaguesModel, CountedWinsAddTheGameWinsSinceLastSeen) {
  // The ladder starts at 7 with 10 game wins already seen. Those 10 are not added; the step to 11
  // is.
  Store().SetInt(LeaguesBehavior::kWinCountKey, 7);
  wins->value(10);
  LeaguesBehavior& ladder = MakeLadder(5, 3);
  ladder.GetGameObject().SetActive(false);  // not showing: only the count moves
  wins->value(11);
  EXPECT_EQ(ladder.winCount, 8);
  EXPECT_EQ(Store().GetInt(LeaguesBehavior::kWinCountKey), 8);

  // Not counted: a single-player level while skipping is off.
  ladder.canSkip = false;
  data->gameInstance->isMultiplayerLevel = false;
  // The ladder still notes 12 as seen although it adds nothing, which is why 13 later counts as
  // one win.
  wins->value(12);
  EXPECT_EQ(ladder.winCount, 8);
  // Counted again: the next win adds one, not two.
  data->gameInstance->isMultiplayerLevel = true;
  wins->value(13);
  EXPECT_EQ(ladder.winCount, 9);
  level->value(0);  // below the first counting level
  wins->value(14);
  EXPECT_EQ(ladder.winCount, 9);
}

TEST_F(LeaguesModel, AGameWinCountGoingDownNeverTakesTheLadderBelowZero) {
  struct Case {
    int to;
    int ladder;
  };
  // Stored W 7 with 12 game wins: a data reset (back to 0) starts the ladder
  // again; a count that drops without reaching 0 takes nothing away; the
  // next win after either adds one.
  for (const Case& c : {Case{0, 0}, Case{5, 7}}) {
    SCOPED_TRACE(c.to);
    Store().SetInt(LeaguesBehavior::kWinCountKey, 7);
    wins->value(12);
    LeaguesBehavior& ladder = MakeLadder(5, 3);
    ASSERT_EQ(ladder.winCount, 7);
    wins->value(c.to);
    EXPECT_EQ(ladder.winCount, c.ladder);
    EXPECT_EQ(Store().GetInt(LeaguesBehavior::kWinCountKey), c.ladder);
    // The stored row index has to follow the count when it drops, not only when it rises.
    EXPECT_EQ(ladder.playerIndex, ladder.GetPlayerIndex());
    // The lower count is the new starting point: after 12 and 5, the step to 6 adds one and gives
    // 8.
    wins->value(c.to + 1);
    EXPECT_EQ(ladder.winCount, c.ladder + 1);
    engine::Object::Destroy(&ladder.GetGameObject());
    Step();
  }
}

TEST_F(LeaguesModel, SkipRule) {
  LeaguesBehavior& ladder = MakeLadder(5, 3);
  struct Case {
    bool canSkip;
    int level;
    bool multiplayer;
    bool won;
    bool skipped;
  };
  // With canSkip on, a level below 2, a single-player level or a level not won is enough to skip.
  // The last case fails all three and is still not skipped, because canSkip is off.
  const std::vector<Case> cases = {
      {true, 5, true, true, false},  {true, 1, true, true, true},   {true, 2, true, true, false},
      {true, 5, false, true, true},  {true, 5, true, false, true},  {false, 1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.canSkip << c.level << c.multiplayer << c.won);
    ladder.canSkip = c.canSkip;
    level->value(c.level);
    data->gameInstance->isMultiplayerLevel = c.multiplayer;
    data->gameInstance->isLevelWon = c.won;
    EXPECT_EQ(ladder.IsSkipped(), c.skipped);
  }
}

TEST_F(LeaguesModel, RewardTimeIsSetOnFirstUseAndKept) {
  LeaguesBehavior& ladder = MakeLadder(5, 3);
  const engine::DateTime expected = now.AddSeconds(24 * 3600);
  EXPECT_EQ(ladder.GetNextRewardTime(), expected);
  EXPECT_TRUE(Store().HasKey(LeaguesBehavior::kNextRewardTimeKey));
  // An hour later the due time is unchanged, so 23 of the 24 hours remain.
  now = now.AddSeconds(3600);
  EXPECT_EQ(ladder.GetNextRewardTime(), expected);
  EXPECT_DOUBLE_EQ(ladder.GetNextRewardRemainingTime(), 23 * 3600.0);
}

TEST_F(LeaguesModel, UnreadableRewardTimeStartsANewPeriod) {
  // Read as a date, this would be two hours after now, so a ladder that accepted it would not give
  // the 24 hours expected below.
  Store().SetString(LeaguesBehavior::kNextRewardTimeKey, "27.12.2026 14:00:00");  // another culture's text
  LeaguesBehavior& ladder = MakeLadder(5, 3);
  EXPECT_EQ(ladder.GetNextRewardTime(), now.AddSeconds(24 * 3600));
  // The new time also replaces the unreadable text in the store.
  EXPECT_EQ(Store().GetString(LeaguesBehavior::kNextRewardTimeKey),
            engine::Services::Current().Culture().Current().ToString(now.AddSeconds(24 * 3600)));
}

TEST_F(LeaguesModel, TitleFollowsTheRewardDay) {
  // The reward falls on Monday (index 1).
  LeaguesBehavior& ladder = MakeLadder(5, 3, false);
  // Titles are indexed by weekday from Sunday = 0, and are filled in before the ladder wakes
  // because it sets the title then.
  ladder.rewardTitles = {"Sunday pot", "Monday pot"};
  ladder.GetGameObject().SetActive(true);
  EXPECT_EQ(ladder.rewardTitle->GetText(), "Monday pot");

  // A list too short for the day leaves the title as it was.
  ladder.rewardTitles = {"Sunday pot"};
  ladder.rewardTitle->SetText("unchanged");
  // The day's index is 1 and the list has one entry, so there is no title to take.
  ladder.UpdateTitle();
  EXPECT_EQ(ladder.rewardTitle->GetText(), "unchanged");
}

TEST_F(LeaguesModel, DueRewardOpensTheLadderAtStartUp) {
  // Ten seconds overdue as the ladder wakes, which moves the menu from Main to Leagues.
  StoreRewardTime(now.AddSeconds(-10));
  MakeLadder(5, 3);
  EXPECT_EQ(menu->value(), MenuState::Leagues);
}

TEST_F(LeaguesModel, DueRewardOfASkippedLevelOpensNothing) {
  StoreRewardTime(now.AddSeconds(-10));
  // Must be set before the ladder wakes, as the check for a due reward happens during start-up.
  data->gameInstance->isLevelWon = false;
  MakeLadder(5, 3);
  EXPECT_EQ(menu->value(), MenuState::Main);
}

TEST_F(LeaguesModel, LoadedLevelTakesTheOpponentAboveThePlayer) {
  Store().SetInt(LeaguesBehavior::kWinCountKey, 2);
  MakeLadder(5, 3);
  ASSERT_EQ(PlayerPosition(), 2u);
  onLevelLoaded->Dispatch();
  EXPECT_EQ(data->gameInstance->botUsername, NameAt(1));
  // Compares pointers, so the bot has to carry the very sprite shown in the row.
  EXPECT_EQ(data->gameInstance->botFlag.Get(), RowAt(1).flag->GetSprite());
}

TEST_F(LeaguesModel, PlayerOnTopMeetsTheSecondRow) {
  // Four wins put the player at position 0, where no row lies above, so the opponent comes from
  // the row below.
  Store().SetInt(LeaguesBehavior::kWinCountKey, 4);
  MakeLadder(5, 3);
  ASSERT_EQ(PlayerPosition(), 0u);
  onLevelLoaded->Dispatch();
  EXPECT_EQ(data->gameInstance->botUsername, NameAt(1));
}

TEST_F(LeaguesModel, DisabledLadderDoesNothing) {
  LeaguesBehavior& ladder = MakeLadder(5, 3, false);
  // MakeLadder turns the flag on, so it is cleared while the root is still inactive.
  ladder.leaguesEnabled = false;
  ladder.GetGameObject().SetActive(true);
  // Frames are played as well, so the empty row list and missing keys cover updates and not just
  // waking.
  Step(2);
  EXPECT_TRUE(ladder.RankItems().empty());
  EXPECT_FALSE(Store().HasKey(LeaguesBehavior::kNextRewardTimeKey));
  EXPECT_FALSE(Store().HasKey(LeaguesBehavior::kStoredUsernamesKey));
}

}  // namespace
}  // namespace vesk::testing
