// LeaguesBehavior: showing the ladder, the reward timer, the collect view
// and the collection.

#include <cmath>
#include <cstdint>

#include "engine/core/RoutineWaits.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/services/Services.h"
#include "engine/tween/EaseKind.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransformTweens.h"
#include "feedback/sequence/TweenSequence.h"
#include "framework/VeskExtensions.h"
#include "game/DiamondsManager.h"
#include "game/GameData.h"
#include "ui/LeaguesBehavior.h"
#include "variables/VeskInt.h"

namespace vesk {

namespace {

// Seconds between the starts of neighbouring rows, for the pop and for the sequences alike: row 0
// starts at once, row 4 after 0.2 s.
constexpr float kRowStagger = 0.05f;
constexpr float kPopAmplitude = 1.7f;
constexpr float kPopPeriod = -0.4f;
// Anchored x the rows panel leaves to and comes back from at a league-up.
constexpr float kPanelSlideX = 1000.0f;
constexpr float kPlayerPunch = 0.05f;
constexpr float kPlayerPunchDuration = 0.25f;
constexpr float kTilePunch = 0.2f;
constexpr float kTilePunchDuration = 0.5f;

engine::TweenManager& Tweens() { return engine::EngineTweens::Current(); }
engine::SettingsStore& Store() { return engine::Services::Current().Settings(); }

template <class G>
void ShowObjectOf(const engine::Handle<G>& part, bool shown) {
  if (G* p = part.Get()) p->GetGameObject().SetActive(shown);
}

}  // namespace

void LeaguesBehavior::OnEnable() { Show(); }

// A negative remaining time opens the collect view; otherwise the ladder is shown by two routines
// that run side by side, one for the rows and one for the league tiles. Without rows nothing is
// started and the indexes stay as they were.
void LeaguesBehavior::Show() {
  if (!leaguesEnabled || IsSkipped()) return;
  if (GetNextRewardRemainingTime() < 0.0) {
    ShowCollect();
    return;
  }
  if (_rankItems.empty()) return;
  playerIndex = GetPlayerIndex();
  leagueIndex = GetLeagueIndex();
  MovePlayerToIndex(playerIndex);
  StartRoutine(RanksRoutine());
  StartRoutine(LeaguesRoutine());
  // Stored after both routines are started; each asks IsLeagueUp() as its first step, ahead of its
  // first wait.
  _previousLeagueIndex = leagueIndex;
}

// Rows pop in from zero scale, an optional wait lets the diamonds of a league-up finish, and the
// row sequences restart. Then either the whole panel is swapped for new opponents or the rows
// travel to their places, never both: the league-up branch leaves the routine before the last
// loop.
engine::Routine LeaguesBehavior::RanksRoutine() {
  const bool leagueUp = IsLeagueUp();
  // The tile that was current before this showing; the tiles routine moves
  // the current tile on only after its first wait.
  const engine::Handle<LeagueItem> previous = _currentLeagueItem;
  engine::TweenManager& tweens = Tweens();
  for (std::size_t p = 0; p < _rankItems.size(); ++p) {
    RankItem* row = _rankItems[p].Get();
    if (row == nullptr) continue;
    engine::Transform& transform = row->GetTransform();
    // A scale tween left from an earlier showing would keep writing to the transform and fight the
    // reset to zero.
    tweens.KillTarget(&transform, false);
    transform.SetLocalScale(engine::Vector3::zero);
    engine::TransformTweens::Scale(tweens, transform, 1.0f, animationDuration)
        .SetEase(engine::EaseKind::OutElastic, kPopAmplitude, kPopPeriod)
        .SetDelay(kRowStagger * static_cast<float>(p));
  }

  float wait = 0.0f;
  // The length comes from the reward of the tile being left. It stays 0 without a league-up, a
  // manager or a live previous tile, and then the routine goes on at once.
  if (leagueUp) {
    if (DiamondsManager* manager = FindDiamondsManager(); manager != nullptr && previous.Exists()) {
      wait = manager->GetWholeDuration(previous->reward, 0.0f);
    }
  }
  if (wait > 0.0f) co_await engine::WaitForSecondsRealtime{wait};

  for (std::size_t p = 0; p < _rankItems.size(); ++p) {
    const RankItem* row = _rankItems[p].Get();
    if (row == nullptr) continue;
    if (TweenSequence* sequence = row->sequence.Get()) {
      sequence->delay = kRowStagger * static_cast<float>(p);
      sequence->Restart();
    }
  }

  // The tweens below can outlive this object, so their callbacks hold handles and check them
  // instead of keeping a raw pointer.
  engine::Handle<LeaguesBehavior> self(this);
  if (leagueUp) {
    if (IsMaxRank()) co_return;
    engine::RectTransform* panel = ranksPanel.Get();
    if (panel == nullptr) co_return;
    tweens.KillTarget(panel, false);
    // Leaving and returning share one animationDuration: with 1 s, the panel takes 0.5 s out and
    // 0.5 s back, after a delay of twice animationDelay.
    const float half = animationDuration * 0.5f;
    engine::Handle<engine::RectTransform> panelHandle(panel);
    engine::RectTransformTweens::AnchorPosX(tweens, *panel, -kPanelSlideX, half)
        .SetDelay(animationDelay * 2.0f)
        .OnComplete([self, panelHandle, half] {
          LeaguesBehavior* ladder = self.Get();
          engine::RectTransform* slid = panelHandle.Get();
          if (ladder == nullptr || slid == nullptr) return;
          // The panel left towards -1000 and is put at +1000 in one step, so it comes back in from
          // the opposite side; y is kept.
          slid->SetAnchoredPosition({kPanelSlideX, slid->AnchoredPosition().y});
          engine::RectTransformTweens::AnchorPosX(Tweens(), *slid, 0.0f, half);
          // New opponents while the rows are out of view.
          ladder->SetRandomValues(true);
          ladder->PlaceRows();
        });
    co_return;
  }

  for (std::size_t p = 0; p < _rankItems.size() && p < _yPositions.size(); ++p) {
    RankItem* row = _rankItems[p].Get();
    engine::Image* background = row != nullptr ? row->background.Get() : nullptr;
    engine::RectTransform* rect = background != nullptr ? background->GetRectTransform() : nullptr;
    if (rect == nullptr) continue;
    const bool isPlayer = _rankItems[p] == _player;
    const engine::Handle<RankItem> rowHandle(row);
    const engine::Handle<engine::RectTransform> rectHandle(rect);
    const auto position = static_cast<std::int32_t>(p);
    engine::RectTransformTweens::AnchorPosY(tweens, *rect, _yPositions[p], animationDuration)
        .SetDelay(animationDelay)
        .OnComplete([self, rowHandle, rectHandle, position, isPlayer] {
          LeaguesBehavior* ladder = self.Get();
          RankItem* moved = rowHandle.Get();
          engine::RectTransform* movedRect = rectHandle.Get();
          if (ladder == nullptr || moved == nullptr || movedRect == nullptr) return;
          ladder->SetPlayerPositionText(*moved, position);
          if (!isPlayer) return;
          engine::TweenManager& all = Tweens();
          engine::Transform& backgroundTransform = movedRect->GetTransform();
          all.KillTarget(&backgroundTransform, false);
          all.KillTarget(movedRect, false);
          engine::TransformTweens::PunchScale(all, backgroundTransform, {kPlayerPunch, kPlayerPunch, kPlayerPunch},
                                              kPlayerPunchDuration, 10, 1.0f);
        });
  }
}

// Works on the tiles while RanksRoutine() works on the rows: after animationDelay it makes the new
// tile current, takes newly completed tiles into the pot, plays the count-up on a league-up, and
// last centres the current tile and punches it.
engine::Routine LeaguesBehavior::LeaguesRoutine() {
  const bool leagueUp = IsLeagueUp();
  if (engine::GameObject* text = leagueUpText.Get()) text->SetActive(false);
  co_await engine::WaitForSecondsRealtime{animationDelay};

  // Taken before the assignment below replaces it: the reward of the tile being left sets the
  // length of the later wait.
  LeagueItem* previous = _currentLeagueItem.Get();
  const engine::Handle<LeagueItem> previousHandle(previous);
  _currentLeagueItem = GetCurrentLeague();
  const std::int32_t tiles = TileCount();
  for (std::int32_t i = 0; i < tiles; ++i) {
    LeagueItem* tile = _leagueItems[static_cast<std::size_t>(i)].Get();
    if (tile == nullptr) continue;
    tile->SetRank(i, tiles, leagueIndex, -1);
    // The flag makes a tile pay into the pot once. With a pot of 0 and tiles of 50 and 100 newly
    // completed the pot becomes 150, and running the loop again adds nothing while the flags
    // stand.
    if (tile->isCompleted && !tile->isRewardCollected) {
      tile->isRewardCollected = true;
      currentReward += tile->reward;
    }
  }
  float wait = 0.0f;
  if (leagueUp) {
    if (engine::GameObject* text = leagueUpText.Get()) text->SetActive(true);
    // Called after the loop, so that currentReward already holds the new tiles while
    // _previousReward still holds the old pot.
    GetLeagueRewards(previous);
    if (DiamondsManager* manager = FindDiamondsManager(); manager != nullptr && previousHandle.Exists()) {
      wait = manager->GetWholeDuration(previousHandle->reward, 0.0f);
    }
  }
  if (wait > 0.0f) co_await engine::WaitForSecondsRealtime{wait};

  LeagueItem* current = _currentLeagueItem.Get();
  engine::RectTransform* leagues = _leaguesParent.Get();
  if (current == nullptr || leagues == nullptr) co_return;
  const engine::Handle<LeagueItem> currentHandle(current);
  engine::RectTransformTweens::AnchorPosX(Tweens(), *leagues, CenteredLeaguesX(*current), animationDuration)
      .OnComplete([currentHandle] {
        LeagueItem* tile = currentHandle.Get();
        if (tile == nullptr) return;
        engine::TweenManager& all = Tweens();
        all.KillTarget(&tile->GetTransform(), false);
        engine::TransformTweens::PunchScale(all, tile->GetTransform(), {kTilePunch, kTilePunch, kTilePunch},
                                            kTilePunchDuration, 10, 1.0f);
      });
}

// Animates the growth of the pot, not the whole pot: going from 100 to 250 it passes 150 to
// SpawnDiamonds() and counts the label from 100 up to 250. The delay and duration are asked for
// the full 250. The argument is unused; the amounts come from the two reward fields.
void LeaguesBehavior::GetLeagueRewards(LeagueItem* /*previous*/) {
  if (currentReward == _previousReward) return;
  DiamondsManager* manager = FindDiamondsManager();
  if (manager == nullptr) {
    // No manager to time a count-up by: the pot shows at once.
    SetRewardText(static_cast<float>(currentReward));
    _previousReward = currentReward;
    return;
  }
  manager->SetTargets(leaguesPanel.Exists() ? &leaguesPanel->GetGameObject() : nullptr,
                      rewardText.Exists() ? &rewardText->GetGameObject() : nullptr);
  manager->SetAboveTransform(rewardText.Exists() ? &rewardText->GetTransform() : nullptr);
  manager->SpawnDiamonds(currentReward - _previousReward);
  const float delay = manager->GetDelay(currentReward, 0.0f);
  const float duration = manager->GetDuration(currentReward, 0.0f);
  engine::TweenManager& tweens = Tweens();
  // An older count-up still running would write its own values to the same label.
  tweens.KillById(kRewardTextTweenId, false);
  engine::Handle<LeaguesBehavior> self(this);
  tweens
      .Virtual(static_cast<float>(_previousReward), static_cast<float>(currentReward), duration,
               [self](float value) {
                 if (LeaguesBehavior* ladder = self.Get()) ladder->SetRewardText(value);
               })
      .SetId(kRewardTextTweenId)
      .SetDelay(delay)
      .SetUpdate(true);
  _previousReward = currentReward;
}

// Runs for each step of the count-up as well as for final values; the cast drops the fraction, so
// 149.9 is formatted as 149.
void LeaguesBehavior::SetRewardText(float value) {
  if (engine::TextLabel* pot = rewardText.Get()) {
    pot->SetText(VeskExtensions::ToKMBFormat(static_cast<std::int32_t>(value)));
  }
}

// Polls the remaining time every frame. For 3725.6 s left, whole is 3725, the text reads 1h and
// 2min, and the ring is filled to 5 / 60 by the 5 left-over seconds. At zero or below, the
// finished text and a full ring are shown instead.
void LeaguesBehavior::Update() {
  if (!leaguesEnabled) return;
  const double remaining = GetNextRewardRemainingTime();
  if (remaining > 0.0) {
    const auto whole = static_cast<std::int64_t>(remaining);
    const std::int64_t hours = (whole / 3600) % 24;
    const std::int64_t minutes = (whole / 60) % 60;
    const std::int64_t seconds = whole % 60;
    if (engine::TextLabel* text = rewardRemainingText.Get()) {
      text->SetText(std::to_string(hours) + "h \n" + std::to_string(minutes) + "min");
    }
    const float fill = static_cast<float>(seconds) / 60.0f;
    // The fill changes once per second, so this comparison keeps the tick sequence from restarting
    // on every frame.
    if (engine::Image* ring = rewardRemainingCircle.Get(); ring != nullptr && ring->FillAmount() != fill) {
      ring->SetFillAmount(fill);
      if (TweenSequence* tick = _remainingTimeSequence.Get()) tick->Restart();
    }
    return;
  }
  if (engine::TextLabel* text = rewardRemainingText.Get()) text->SetText(kFinishedText);
  if (engine::Image* ring = rewardRemainingCircle.Get()) ring->SetFillAmount(1.0f);
  // ShowCollect() switches the button on, so an active button means the collect view is already up
  // and must not be opened again.
  const engine::GameObject* collect = collectButton.Get();
  if (collect == nullptr || !collect->ActiveSelf()) ShowCollect();
}

// Turns the ladder view into the collect view: the next button and the board shrink away, both
// panels move by collectHeightChange, and the tile rewards are hidden. HideCollect() is the way
// back.
void LeaguesBehavior::ShowCollect() {
  if (engine::TextLabel* text = collectRewardText.Get()) {
    text->SetText(VeskExtensions::ToKMBFormat(currentReward));
    text->GetGameObject().SetActive(true);
  }
  ShowObjectOf(rewardUnlockingText, false);

  engine::TweenManager& tweens = Tweens();
  if (engine::GameObject* next = nextButton.Get()) {
    tweens.KillTarget(&next->GetTransform(), false);
    engine::TransformTweens::Scale(tweens, next->GetTransform(), 0.0f, animationDuration);
  }
  if (engine::GameObject* panel = leaderboardPanel.Get()) {
    tweens.KillTarget(&panel->GetTransform(), false);
    engine::Handle<LeaguesBehavior> self(this);
    engine::TransformTweens::Scale(tweens, panel->GetTransform(), 0.0f, animationDuration).OnComplete([self] {
      LeaguesBehavior* ladder = self.Get();
      if (ladder == nullptr) return;
      if (engine::GameObject* board = ladder->leaderboardPanel.Get()) board->SetActive(false);
      if (engine::GameObject* button = ladder->nextButton.Get()) button->SetActive(false);
    });
  }
  if (engine::GameObject* collect = collectButton.Get()) {
    collect->SetActive(true);
    tweens.KillTarget(&collect->GetTransform(), false);
  }
  if (engine::RectTransform* panel = rewardPanel.Get()) {
    tweens.KillTarget(panel, false);
    // The target is counted from the stored initial height, not from the present one, so repeated
    // calls do not add up: with an initial -200 and a change of 50 it is -150 each time.
    engine::RectTransformTweens::AnchorPosY(tweens, *panel, _rewardInitialY + collectHeightChange, animationDuration);
  }
  if (engine::RectTransform* panel = leaguesPanel.Get()) {
    tweens.KillTarget(panel, false);
    engine::RectTransformTweens::AnchorPosY(tweens, *panel, _leaguesInitialY + collectHeightChange,
                                            animationDuration);
  }
  for (const engine::Handle<LeagueItem>& tile : _leagueItems) {
    if (tile.Exists()) ShowObjectOf(tile->rewardText, false);
  }
}

void LeaguesBehavior::HideCollect() {
  ShowObjectOf(collectRewardText, false);
  ShowObjectOf(rewardUnlockingText, true);
  engine::TweenManager& tweens = Tweens();
  for (const engine::Handle<engine::GameObject>& part : {nextButton, leaderboardPanel}) {
    if (engine::GameObject* object = part.Get()) {
      // Stops a shrink that is still running; the board's would otherwise end by switching both
      // objects off again.
      tweens.KillTarget(&object->GetTransform(), false);
      object->SetActive(true);
    }
  }
  if (engine::RectTransform* panel = rewardPanel.Get()) {
    engine::RectTransformTweens::AnchorPosY(tweens, *panel, _rewardInitialY, animationDuration);
  }
  if (engine::RectTransform* panel = leaguesPanel.Get()) {
    engine::RectTransformTweens::AnchorPosY(tweens, *panel, _leaguesInitialY, animationDuration);
  }
  if (engine::GameObject* collect = collectButton.Get()) collect->SetActive(false);
  for (const engine::Handle<LeagueItem>& tile : _leagueItems) {
    if (tile.Exists()) ShowObjectOf(tile->rewardText, true);
  }
}

void LeaguesBehavior::CollectReward() {
  if (!leaguesEnabled || !GetGameObject().ActiveInHierarchy()) return;
  StartRoutine(CollectRoutine());
}

// Pays first and animates afterwards: the sum goes to the overall count, the new period is stored
// and the pot is zeroed before the one wait. A second call during the flight therefore finds a pot
// of 0 and leaves at once.
engine::Routine LeaguesBehavior::CollectRoutine() {
  const std::int32_t collected = currentReward;
  if (collected == 0) co_return;
  DiamondsManager* manager = FindDiamondsManager();
  if (manager != nullptr) manager->SetTargets(collectButton.Get(), nullptr);
  GameData* data = gameData();
  if (data != nullptr && data->diamondsOverallCount.Exists()) {
    data->diamondsOverallCount->value(data->diamondsOverallCount->value() + collected);
  }
  // Stored with the payment: a ladder gone before the flight ends (screen
  // left, game quit) must not find the pot due again at the next start.
  StoreNewPeriod();
  currentReward = 0;
  SetRewardText(0.0f);
  const float wait = manager != nullptr ? manager->GetWholeDuration(collected, 0.0f) : 0.0f;
  if (wait > 0.0f) co_await engine::WaitForSecondsRealtime{wait};
  HideCollect();
  // The period was renewed before the wait, so it is not renewed a second time here.
  ResetRanks(false);
}

void LeaguesBehavior::StoreNewPeriod() {
  winCount = 0;
  Store().SetInt(kWinCountKey, winCount);
  SetNewRewardTime();
}

void LeaguesBehavior::ResetRanks() { ResetRanks(true); }

// Puts the ladder back to its start: no wins, the initial pot, the first tile as current, new
// random values. With newPeriod false the caller has already stored the period, and only the title
// is updated.
void LeaguesBehavior::ResetRanks(bool newPeriod) {
  winCount = 0;
  Store().SetInt(kWinCountKey, winCount);
  currentReward = _previousReward = initialReward;
  playerIndex = GetPlayerIndex();
  leagueIndex = _previousLeagueIndex = GetLeagueIndex();
  if (!_leagueItems.empty()) {
    _currentLeagueItem = _leagueItems.front();
    for (const engine::Handle<LeagueItem>& tile : _leagueItems) {
      if (LeagueItem* item = tile.Get()) item->Reset();
    }
    PlaceRows();
    engine::RectTransform* leagues = _leaguesParent.Get();
    if (const LeagueItem* first = _currentLeagueItem.Get(); first != nullptr && leagues != nullptr) {
      engine::RectTransformTweens::AnchorPosX(Tweens(), *leagues, CenteredLeaguesX(*first), animationDuration);
    }
  }
  // Renewed with or without tiles: a collection always starts a new period,
  // so a pot cannot be collected again before the next one.
  if (newPeriod) {
    SetNewRewardTime();
  } else {
    UpdateTitle();
  }
  SetRandomValues(true);
}

}  // namespace vesk
