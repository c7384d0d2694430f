#pragma once
// The league ladder of the Leagues screen: a column of rank rows, one of
// them the player among made-up opponents, and a row of league tiles, each
// worth a diamond reward. Every counted win moves the player up one row; a
// full column of wins reaches the next tile. A pot (a base amount plus the
// rewards of the completed tiles) is paid every 24 hours, after which the
// ladder starts again at the bottom with new opponents.
//
// With N rows, L tiles and the ladder's win count W: the maximum rank is
// W > N * L; the league is W / N (L at the maximum rank); the player starts
// a league on the bottom row, climbs a row per win, and past the maximum
// rank climbs on to the top and stays there.
//
// Stored in the settings store: the win count ("RankWinCount"), the reward
// time as the current culture's date-time text ("nextRewardTime") and the
// opponents' names and flag names by row position ("StoredUsernames",
// "StoredFlags", joined with ","). Names and flags belong to row positions.
//
// Tweens run on scaled game time except the pot's count-up; the routines'
// waits count real seconds. Thread: main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/services/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/VeskBehavior.h"
#include "ui/LeagueItem.h"
#include "ui/RankItem.h"

namespace vesk {

class DiamondsManager;
class TweenSequence;

class LeaguesBehavior : public VeskBehavior {
 public:
  static constexpr const char* kWinCountKey = "RankWinCount";
  static constexpr const char* kNextRewardTimeKey = "nextRewardTime";
  static constexpr const char* kStoredUsernamesKey = "StoredUsernames";
  static constexpr const char* kStoredFlagsKey = "StoredFlags";
  static constexpr const char* kPlayerName = "You";
  static constexpr const char* kFinishedText = "Finished";
  static constexpr const char* kRewardTextTweenId = "RewardText";
  // Seconds until the next reward after a collection or the first use.
  static constexpr double kRewardPeriodSeconds = 24.0 * 3600.0;

  std::int32_t leagueIndex = 0;
  std::int32_t playerIndex = 0;
  std::int32_t winCount = 0;
  // The pot.
  std::int32_t currentReward = 0;
  bool leaguesEnabled = false;
  bool canSkip = true;
  bool skipIfLose = true;
  bool skipIfNotMultiplayer = true;
  std::int32_t startingLevelNumber = 1;
  engine::Handle<engine::TextLabel> rewardTitle;
  engine::Handle<engine::TextLabel> rewardText;
  engine::Handle<engine::TextLabel> rewardRemainingText;
  engine::Handle<engine::TextLabel> rewardUnlockingText;
  engine::Handle<engine::Image> rewardRemainingCircle;
  std::int32_t initialReward = 100;
  float rewardFactor = 1.5f;
  // By day of the week of the reward time, 0 Sunday to 6 Saturday.
  std::vector<std::string> rewardTitles;
  engine::Handle<engine::GameObject> nextButton;
  engine::Handle<engine::GameObject> collectButton;
  engine::Handle<engine::GameObject> leaderboardPanel;
  engine::Handle<engine::RectTransform> ranksPanel;
  engine::Handle<engine::RectTransform> leaguesPanel;
  engine::Handle<engine::RectTransform> rewardPanel;
  engine::Handle<engine::TextLabel> collectRewardText;
  float collectHeightChange = 0.0f;
  engine::Handle<engine::GameObject> leagueUpText;
  // Seconds.
  float animationDelay = 0.5f;
  float animationDuration = 0.5f;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Where "now" comes from: the device's local wall clock unless a test
  // sets its own.
  using Clock = std::function<engine::DateTime()>;
  void SetClock(Clock clock) { _clock = std::move(clock); }
  engine::DateTime Now() const;

  // --- model ---
  void OnWinCountChange();
  void OnLevelLoaded();
  bool IsMaxRank() const;
  bool IsLeagueUp() const;
  bool IsSkipped() const;
  std::int32_t GetPlayerIndex() const;
  std::int32_t GetLeagueIndex() const;
  LeagueItem* GetCurrentLeague() const;
  // Reward of tile `index`: rewardFactor^index x initialReward rounded up to
  // a hundred, in single precision.
  std::int32_t GetLeagueReward(std::int32_t index) const;
  void InitRanks();
  void InitLeagueItems();
  void UpdateTitle();
  void MovePlayerToIndex(std::int32_t index);
  void SetPlayerPositionText(RankItem& item, std::int32_t position);
  // Names and flags for the opponents' positions, from the store or drawn
  // anew (all of them with `reset`), stored again.
  void SetRandomValues(bool reset);
  engine::DateTime GetNextRewardTime();
  void SetNewRewardTime();
  // Seconds from now to the reward time (negative once it has passed).
  double GetNextRewardRemainingTime();

  // --- showing, timer and collection ---
  void Show();
  void ShowCollect();
  void HideCollect();
  // The collect button's handler.
  void CollectReward();
  void ResetRanks();
  void GetLeagueRewards(LeagueItem* previous);
  void SetRewardText(float value);

  // --- inspection ---
  const std::vector<engine::Handle<RankItem>>& RankItems() const { return _rankItems; }
  const std::vector<engine::Handle<LeagueItem>>& LeagueItems() const { return _leagueItems; }
  const std::vector<float>& YPositions() const { return _yPositions; }
  RankItem* Player() const { return _player.Get(); }
  LeagueItem* CurrentLeagueItem() const { return _currentLeagueItem.Get(); }
  std::int32_t PreviousReward() const { return _previousReward; }

 protected:
  void Wake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine RanksRoutine();
  engine::Routine LeaguesRoutine();
  engine::Routine CollectRoutine();
  // The stored part of a collection's reset: W 0 and a reward time 24 hours
  // ahead, written together with the payment.
  void StoreNewPeriod();
  // ResetRanks; without `newPeriod` the reward time is left as it is (the
  // collection stored it when it paid).
  void ResetRanks(bool newPeriod);
  // Places the row at each position at its height with its rank text.
  void PlaceRows();
  // The anchored x that centres `tile` on its canvas's centre line.
  float CenteredLeaguesX(const LeagueItem& tile) const;
  std::int32_t RowCount() const { return static_cast<std::int32_t>(_rankItems.size()); }
  std::int32_t TileCount() const { return static_cast<std::int32_t>(_leagueItems.size()); }
  DiamondsManager* FindDiamondsManager() const;
  std::string NextRewardText() const;

  std::vector<engine::Handle<RankItem>> _rankItems;
  std::vector<engine::Handle<LeagueItem>> _leagueItems;
  std::vector<float> _yPositions;
  engine::Handle<RankItem> _player;
  engine::Handle<engine::RectTransform> _leaguesParent;
  engine::Handle<LeagueItem> _currentLeagueItem;
  std::int32_t _previousLeagueIndex = 0;
  std::optional<engine::DateTime> _nextRewardTime;
  std::int32_t _previousWinCount = 0;
  engine::Handle<TweenSequence> _remainingTimeSequence;
  float _leaguesInitialY = 0.0f;
  float _rewardInitialY = 0.0f;
  std::int32_t _previousReward = 0;
  Clock _clock;
};

}  // namespace vesk
