/*
 * Turns a stored count of wins into a ladder position, a current league and a pot, and lays out
 * the rows and tiles to match. Wake collects the rows and tiles, restores the count, derives both
 * indexes from it and only then fills the screen, because the later steps read what the earlier
 * ones set. After that, OnWinCountChange adds new wins to the count, and OnLevelLoaded hands a
 * neighbouring opponent's name and flag to the game instance. Opponents and the reward time go
 * through the settings store, so they survive a restart.
 */
#include "ui/LeaguesBehavior.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "feedback/sequence/TweenSequence.h"
#include "framework/VeskExtensions.h"
#include "game/DiamondsManager.h"
#include "game/GameData.h"
#include "game/GameInstance.h"
#include "ui/UsernamesAndFlags.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"
#include "variables/VeskMenuState.h"

namespace vesk {

namespace {

// Keeps empty parts, because a part's index is a row position: "A,,C" gives three parts with the
// middle one empty, and an empty text gives one empty part. Join writes the same form back.
std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    parts.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += ',';
    text += parts[i];
  }
  return text;
}

// If the local time cannot be worked out, the offset falls back to 0, which makes the result UTC.
engine::DateTime LocalNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  // The zone's offset at this instant (daylight saving included).
  const int offsetMinutes = localtime_r(&seconds, &local) != nullptr ? static_cast<int>(local.tm_gmtoff / 60) : 0;
  return engine::DateTime::FromSystemTime(now, offsetMinutes);
}

std::int32_t ValueOf(const engine::Handle<VeskInt>& variable) { return variable.Exists() ? variable->value() : 0; }

engine::SettingsStore& Store() { return engine::Services::Current().Settings(); }
const engine::Culture& DeviceCulture() { return engine::Services::Current().Culture().Current(); }

}  // namespace

void LeaguesBehavior::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("leagueIndex", &LeaguesBehavior::leagueIndex);
  f.Add("playerIndex", &LeaguesBehavior::playerIndex);
  f.Add("winCount", &LeaguesBehavior::winCount);
  f.Add("currentReward", &LeaguesBehavior::currentReward);
  f.Add("leaguesEnabled", &LeaguesBehavior::leaguesEnabled);
  f.Add("canSkip", &LeaguesBehavior::canSkip);
  f.Add("skipIfLose", &LeaguesBehavior::skipIfLose);
  f.Add("skipIfNotMultiplayer", &LeaguesBehavior::skipIfNotMultiplayer);
  f.Add("startingLevelNumber", &LeaguesBehavior::startingLevelNumber);
  f.Add("rewardTitle", &LeaguesBehavior::rewardTitle);
  f.Add("rewardText", &LeaguesBehavior::rewardText);
  f.Add("rewardRemainingText", &LeaguesBehavior::rewardRemainingText);
  f.Add("rewardUnlockingText", &LeaguesBehavior::rewardUnlockingText);
  f.Add("rewardRemainingCircle", &LeaguesBehavior::rewardRemainingCircle);
  f.Add("initialReward", &LeaguesBehavior::initialReward);
  f.Add("rewardFactor", &LeaguesBehavior::rewardFactor);
  f.Add("rewardTitles", &LeaguesBehavior::rewardTitles);
  f.Add("nextButton", &LeaguesBehavior::nextButton);
  f.Add("collectButton", &LeaguesBehavior::collectButton);
  f.Add("leaderboardPanel", &LeaguesBehavior::leaderboardPanel);
  f.Add("ranksPanel", &LeaguesBehavior::ranksPanel);
  f.Add("leaguesPanel", &LeaguesBehavior::leaguesPanel);
  f.Add("rewardPanel", &LeaguesBehavior::rewardPanel);
  f.Add("collectRewardText", &LeaguesBehavior::collectRewardText);
  f.Add("collectHeightChange", &LeaguesBehavior::collectHeightChange);
  f.Add("leagueUpText", &LeaguesBehavior::leagueUpText);
  f.Add("animationDelay", &LeaguesBehavior::animationDelay);
  f.Add("animationDuration", &LeaguesBehavior::animationDuration);
}

engine::DateTime LeaguesBehavior::Now() const { return _clock ? _clock() : LocalNow(); }

// With leaguesEnabled off nothing is bound or collected, so the row and tile lists stay as they
// were.
void LeaguesBehavior::Wake() {
  if (!leaguesEnabled) return;
  GameData* data = gameData();
  if (data != nullptr) {
    if (data->winCount.Exists()) data->winCount->BindListener(this, &LeaguesBehavior::OnWinCountChange);
    if (data->onLevelLoaded.Exists()) data->onLevelLoaded->BindListener(this, &LeaguesBehavior::OnLevelLoaded);
  }

  // List order carries meaning from here on: InitRanks takes the first row as the player and the
  // order as the row positions, and a tile's index is its league number.
  _rankItems.clear();
  for (RankItem* row : GetGameObject().GetComponentsInChildren<RankItem>()) _rankItems.emplace_back(row);
  _leagueItems.clear();
  for (LeagueItem* tile : GetGameObject().GetComponentsInChildren<LeagueItem>()) _leagueItems.emplace_back(tile);
  if (const engine::TextLabel* remaining = rewardRemainingText.Get()) {
    if (const engine::Transform* parent = remaining->GetTransform().Parent()) {
      _remainingTimeSequence = parent->GetGameObject().GetComponent<TweenSequence>();
    }
  }
  if (const engine::RectTransform* panel = leaguesPanel.Get()) _leaguesInitialY = panel->AnchoredPosition().y;
  if (const engine::RectTransform* panel = rewardPanel.Get()) _rewardInitialY = panel->AnchoredPosition().y;
  if (engine::GameObject* text = leagueUpText.Get()) text->SetActive(false);

  if (_rankItems.empty()) return;

  const std::int32_t gameWins = data != nullptr ? ValueOf(data->winCount) : 0;
  // A game count of 0 means wiped game data, so a ladder count left in the store is ignored.
  winCount = gameWins == 0 ? 0 : Store().GetInt(kWinCountKey, 0);
  // The baseline from which OnWinCountChange measures new wins; without it the whole game count
  // would be added at the first change.
  _previousWinCount = gameWins;

  playerIndex = GetPlayerIndex();
  // Both start equal, so IsLeagueUp is false until a later win moves leagueIndex.
  leagueIndex = _previousLeagueIndex = GetLeagueIndex();

  InitRanks();
  InitLeagueItems();
  // Runs after InitLeagueItems, which sums the pot shown here.
  UpdateTitle();

  // Rows are placed by code from here on.
  for (engine::VerticalLayoutGroup* layout : GetGameObject().GetComponentsInChildren<engine::VerticalLayoutGroup>()) {
    // InitRanks has already read the laid-out heights; a group left enabled could move the rows
    // back out of the places given by code.
    layout->SetEnabled(false);
  }

  // Opens the Leagues menu state when the reward time has passed and there is something to pay. On
  // a first run GetNextRewardTime has just created a time a day ahead, so this does not trigger.
  if (GetNextRewardRemainingTime() < 0.0 && currentReward > 0 && !IsSkipped() && data != nullptr &&
      data->menuState.Exists()) {
    data->menuState->value(MenuState::Leagues);
  }
}

bool LeaguesBehavior::IsMaxRank() const { return winCount > RowCount() * TileCount(); }

bool LeaguesBehavior::IsLeagueUp() const { return !IsMaxRank() && _previousLeagueIndex < leagueIndex; }

// With 10 rows and 5 tiles, 23 wins give league 2. Both 50 wins (by division) and 51 (by the
// maximum rank) give 5, one past the last tile index, so callers must not index the tiles with it
// unclamped.
std::int32_t LeaguesBehavior::GetLeagueIndex() const {
  const std::int32_t rows = RowCount();
  if (IsMaxRank()) return TileCount();
  return rows > 0 ? winCount / rows : 0;
}

// Position 0 is the top. With 10 rows, 0 wins give 9, 1 win gives 8 - (0 % 10) = 8, 9 wins give 8
// - 8 = 0, and the tenth win starts the next league at 9 again. With 5 tiles, 59 wins also give 0,
// and from 60 on the first maximum-rank check keeps the player there instead of dropping back to
// the bottom.
std::int32_t LeaguesBehavior::GetPlayerIndex() const {
  const std::int32_t rows = RowCount();
  if (rows == 0) return 0;
  if (IsMaxRank() && winCount > rows * (TileCount() + 1) - 1) return 0;
  if (winCount % rows != 0) return rows - 2 - ((winCount - 1) % rows);
  return rows - 1;
}

LeagueItem* LeaguesBehavior::GetCurrentLeague() const {
  if (_leagueItems.empty()) return nullptr;
  // leagueIndex can equal the tile count, so it is held to the last tile.
  const std::int32_t index = std::min(leagueIndex, TileCount() - 1);
  return index >= 0 ? _leagueItems[static_cast<std::size_t>(index)].Get() : nullptr;
}

// With a factor of 1.5 and a base of 100, tile 1 is worth 150 rounded up to 200, and tile 2 is
// worth 225 rounded up to 300.
std::int32_t LeaguesBehavior::GetLeagueReward(std::int32_t index) const {
  const float raw = std::pow(rewardFactor, static_cast<float>(index)) * static_cast<float>(initialReward);
  return static_cast<std::int32_t>(VeskExtensions::RoundToCeiling(raw, 100.0f));
}

bool LeaguesBehavior::IsSkipped() const {
  if (!canSkip) return false;
  const GameData* data = gameData();
  const std::int32_t level = data != nullptr ? ValueOf(data->levelNumber) : 0;
  const std::shared_ptr<GameInstance> instance = gameInstance();
  const bool multiplayer = instance != nullptr && instance->isMultiplayerLevel;
  const bool won = instance != nullptr && instance->isLevelWon;
  // The level number is compared less one: with startingLevelNumber 1, level 1 is skipped (0 < 1)
  // and level 2 is not. A missing game instance counts as a lost, single-player level.
  return level - 1 < startingLevelNumber || (!multiplayer && skipIfNotMultiplayer) || (skipIfLose && !won);
}

void LeaguesBehavior::InitRanks() {
  if (_rankItems.empty()) return;
  // Only correct while the list is still in the order Wake found it; MovePlayerToIndex below
  // changes that order.
  _player = _rankItems.front();
  if (RankItem* player = _player.Get()) {
    if (engine::Image* background = player->background.Get()) background->SetEnabled(true);
    if (engine::TextLabel* name = player->playerName.Get()) name->SetText(kPlayerName);
    const GameData* data = gameData();
    if (const UsernamesAndFlags* names = data != nullptr ? data->usernamesAndFlags.Get() : nullptr) {
      if (engine::Sprite* flag = names->GetUserFlag(); flag != nullptr && player->flag.Exists()) {
        player->flag->SetSprite(flag);
      }
    }
  }
  _yPositions.clear();
  for (const engine::Handle<RankItem>& handle : _rankItems) {
    RankItem* row = handle.Get();
    if (row == nullptr) continue;
    const engine::Image* background = row->background.Get();
    const engine::RectTransform* rect = background != nullptr ? background->GetRectTransform() : nullptr;
    // Heights are recorded before any row moves, so entry p stays the height of position p
    // whichever row later stands there.
    _yPositions.push_back(rect != nullptr ? rect->AnchoredPosition().y : 0.0f);
    row->sequence = row->GetComponent<TweenSequence>();
  }
  // The player has to be in place before SetRandomValues, which skips the player's position when
  // it hands out names.
  MovePlayerToIndex(playerIndex);
  PlaceRows();
  SetRandomValues(false);
}

// Moves the player's handle in the list only; PlaceRows then moves the rows on screen. From P, A,
// B, C, index 2 gives A, B, P, C, so the rows passed shift up by one.
void LeaguesBehavior::MovePlayerToIndex(std::int32_t index) {
  const auto found = std::find(_rankItems.begin(), _rankItems.end(), _player);
  if (found == _rankItems.end()) return;
  // Copied out because the erase invalidates the iterator.
  const engine::Handle<RankItem> player = *found;
  _rankItems.erase(found);
  // RowCount is already one smaller after the erase, so the upper bound is the end of the list, a
  // valid place to insert.
  const std::size_t at = static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, RowCount()));
  _rankItems.insert(_rankItems.begin() + static_cast<std::ptrdiff_t>(at), player);
}

void LeaguesBehavior::SetPlayerPositionText(RankItem& item, std::int32_t position) {
  if (engine::TextLabel* rank = item.playerRank.Get()) rank->SetText("#" + std::to_string(position + 1));
}

void LeaguesBehavior::PlaceRows() {
  for (std::size_t p = 0; p < _rankItems.size() && p < _yPositions.size(); ++p) {
    RankItem* row = _rankItems[p].Get();
    if (row == nullptr) continue;
    if (engine::Image* background = row->background.Get()) {
      if (engine::RectTransform* rect = background->GetRectTransform()) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, _yPositions[p]});
      }
    }
    SetPlayerPositionText(*row, static_cast<std::int32_t>(p));
  }
}

// Works by position, not by row object. On a first draw with three rows and the player last, the
// stored names are "A,B," with an empty part for the player. If the player stands at position 1 on
// a later call, "B" stays stored unseen, and position 2 draws a new name.
void LeaguesBehavior::SetRandomValues(bool reset) {
  engine::SettingsStore& store = Store();
  if (reset && store.HasKey(kStoredUsernamesKey)) {
    store.DeleteKey(kStoredUsernamesKey);
    store.DeleteKey(kStoredFlagsKey);
  }
  const std::size_t rows = _rankItems.size();
  std::vector<std::string> names;
  std::vector<std::string> flags;
  if (store.HasKey(kStoredUsernamesKey)) {
    names = Split(store.GetString(kStoredUsernamesKey));
    flags = Split(store.GetString(kStoredFlagsKey));
  } else {
    names.assign(rows, {});
    flags.assign(rows, {});
  }
  // A store written with fewer rows is padded with empty entries, which the loop fills with new
  // draws. Surplus entries are kept and written back.
  if (names.size() < rows) names.resize(rows);
  if (flags.size() < rows) flags.resize(rows);

  const GameData* data = gameData();
  UsernamesAndFlags* source = data != nullptr ? data->usernamesAndFlags.Get() : nullptr;
  for (std::size_t p = 0; p < rows; ++p) {
    RankItem* row = _rankItems[p].Get();
    if (row == nullptr || _rankItems[p] == _player) continue;
    if (names[p].empty()) {
      names[p] = source != nullptr ? source->GetRandomUsername() : std::string();
    }
    if (engine::TextLabel* name = row->playerName.Get()) name->SetText(names[p]);
    engine::Sprite* flag = nullptr;
    if (flags[p].empty()) {
      flag = source != nullptr ? source->GetRandomFlag() : nullptr;
      // The store holds the sprite's name, which GetFlag turns back into a sprite on later calls.
      if (flag != nullptr) flags[p] = flag->Name();
    } else if (source != nullptr) {
      flag = source->GetFlag(flags[p]);
    }
    if (flag != nullptr && row->flag.Exists()) row->flag->SetSprite(flag);
  }
  PlaceRows();
  store.SetString(kStoredUsernamesKey, Join(names));
  store.SetString(kStoredFlagsKey, Join(flags));
}

// Measures how far the tile is from the canvas origin and shifts the parent by the opposite
// amount: with the parent at x 40 and the tile at 300, the result is -260. A tile without a
// background returns the current x, so nothing moves.
float LeaguesBehavior::CenteredLeaguesX(const LeagueItem& tile) const {
  const engine::RectTransform* parent = _leaguesParent.Get();
  const float currentX = parent != nullptr ? parent->AnchoredPosition().x : 0.0f;
  const engine::Image* background = tile.background.Get();
  if (background == nullptr) return currentX;
  const engine::Canvas* canvas = background->GetCanvas();
  const engine::Vector3 world = background->GetTransform().Position();
  const float x = canvas != nullptr ? canvas->GetTransform().InverseTransformPoint(world).x : world.x;
  return currentX - x;
}

void LeaguesBehavior::InitLeagueItems() {
  if (_leagueItems.empty()) return;
  const LeagueItem* first = _leagueItems.front().Get();
  const engine::Transform* parent = first != nullptr ? first->GetTransform().Parent() : nullptr;
  _leaguesParent = parent != nullptr ? parent->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
  currentReward = initialReward;
  const std::int32_t tiles = TileCount();
  for (std::int32_t i = 0; i < tiles; ++i) {
    LeagueItem* tile = _leagueItems[static_cast<std::size_t>(i)].Get();
    if (tile == nullptr) continue;
    // SetRank goes first because it is what marks passed tiles completed, which the next test
    // reads. With a base of 100, a factor of 1.5 and league 2, tiles 0 and 1 add 100 and 200,
    // making the pot 400.
    tile->SetRank(i, tiles, leagueIndex, GetLeagueReward(i));
    if (tile->isCompleted) {
      // Marks the reward as already in the pot.
      tile->isRewardCollected = true;
      currentReward += tile->reward;
    }
  }
  _previousReward = currentReward;
  _currentLeagueItem = GetCurrentLeague();
  if (const LeagueItem* current = _currentLeagueItem.Get()) {
    if (engine::RectTransform* leagues = _leaguesParent.Get()) {
      leagues->SetAnchoredPosition({CenteredLeaguesX(*current), leagues->AnchoredPosition().y});
    }
  }
}

void LeaguesBehavior::UpdateTitle() {
  // Reading the reward time can also create and store one, so this call may write to the settings
  // store. A day without an entry in rewardTitles leaves the title as it was.
  const int day = GetNextRewardTime().DayOfWeek();
  if (day >= 0 && day < static_cast<int>(rewardTitles.size())) {
    if (engine::TextLabel* title = rewardTitle.Get()) title->SetText(rewardTitles[static_cast<std::size_t>(day)]);
  }
  if (engine::TextLabel* pot = rewardText.Get()) pot->SetText(VeskExtensions::ToKMBFormat(currentReward));
}

std::string LeaguesBehavior::NextRewardText() const {
  return DeviceCulture().ToString(Now().AddSeconds(kRewardPeriodSeconds));
}

// The parsed text, not the original instant, is what gets cached, so the time in memory matches
// the one a restart would read back, including any precision the culture's format drops.
engine::DateTime LeaguesBehavior::GetNextRewardTime() {
  if (_nextRewardTime) return *_nextRewardTime;
  engine::SettingsStore& store = Store();
  const bool stored = store.HasKey(kNextRewardTimeKey);
  std::string text = stored ? store.GetString(kNextRewardTimeKey) : NextRewardText();
  engine::DateTime time;
  if (!DeviceCulture().TryParseDateTime(text, time)) {
    // A text of another culture (the device's culture changed between runs)
    // counts as no reward time: a new one starts 24 hours ahead.
    text = NextRewardText();
    DeviceCulture().TryParseDateTime(text, time);
    store.SetString(kNextRewardTimeKey, text);
  } else if (!stored) {
    store.SetString(kNextRewardTimeKey, text);
  }
  _nextRewardTime = time;
  return time;
}

void LeaguesBehavior::SetNewRewardTime() {
  const std::string text = NextRewardText();
  Store().SetString(kNextRewardTimeKey, text);
  engine::DateTime time;
  if (DeviceCulture().TryParseDateTime(text, time)) {
    _nextRewardTime = time;
  } else {
    // With the cache empty, the UpdateTitle call below makes GetNextRewardTime work the time out
    // again from the store.
    _nextRewardTime.reset();
  }
  UpdateTitle();
}

double LeaguesBehavior::GetNextRewardRemainingTime() { return GetNextRewardTime().SecondsSince(Now()); }

void LeaguesBehavior::OnWinCountChange() {
  GameData* data = gameData();
  const std::int32_t gameWins = data != nullptr ? ValueOf(data->winCount) : 0;
  const std::int32_t level = data != nullptr ? ValueOf(data->levelNumber) : 0;
  const std::shared_ptr<GameInstance> instance = gameInstance();
  const bool multiplayer = instance != nullptr && instance->isMultiplayerLevel;
  if (gameWins == 0) {
    // The game's own count was reset (its data was wiped): so is the ladder.
    winCount = 0;
    Store().SetInt(kWinCountKey, winCount);
  } else if ((level >= startingLevelNumber && multiplayer) || canSkip) {
    // Only wins count: a count that went down takes nothing away.
    winCount += std::max(0, gameWins - _previousWinCount);
    Store().SetInt(kWinCountKey, winCount);
  }
  // Moves on even when the wins were not counted, so they are not credited later. From 5 to 7 adds
  // 2; from 7 to 3 adds nothing, and a following 4 adds 1.
  _previousWinCount = gameWins;
  if (GetGameObject().ActiveInHierarchy()) Show();
}

// Picks the opponent the player would overtake next as the level's bot. At the top, where no row
// is above, it takes the one just below.
void LeaguesBehavior::OnLevelLoaded() {
  const auto found = std::find(_rankItems.begin(), _rankItems.end(), _player);
  if (found == _rankItems.end()) return;
  const std::size_t position = static_cast<std::size_t>(found - _rankItems.begin());
  const std::size_t above = position == 0 ? 1 : position - 1;
  // A ladder holding only the player has no opponent to offer.
  if (above >= _rankItems.size()) return;
  const RankItem* row = _rankItems[above].Get();
  const std::shared_ptr<GameInstance> instance = gameInstance();
  if (row == nullptr || instance == nullptr) return;
  if (const engine::TextLabel* name = row->playerName.Get()) instance->botUsername = name->GetText();
  if (const engine::Image* flag = row->flag.Get()) instance->botFlag = flag->GetSprite();
}

// Returns null without game data or a registered manager, so callers have to check.
DiamondsManager* LeaguesBehavior::FindDiamondsManager() const {
  GameData* data = gameData();
  DiamondsManager* manager = nullptr;
  if (data != nullptr && data->TryGetManager(manager)) return manager;
  return nullptr;
}

}  // namespace vesk
