/*
 * Runs one contestant's side of a diving match, from its first diver to the win or loss. The
 * player's platform spawns as it wakes, while an opponent's waits for the matchmaking event and
 * its routine picks a name and an aim scatter before the first diver appears. Score and Respawn
 * work as a pair: Score raises `score` and sets `scored`, and Respawn reads both to choose the
 * springboard and announce the point, then clears `scored`. The diver being replaced stays in the
 * scene for three seconds until dummies take its place.
 */
#include "game/DivingPlatform.h"

#include <cmath>

#include "engine/core/RoutineWaits.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/services/Random.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"
#include "feedback/FeedbackDispatcher.h"
#include "feedback/FeedbackType.h"
#include "game/Dummy.h"
#include "game/GameData.h"
#include "game/GameInstance.h"
#include "game/GameManager.h"
#include "ui/UsernamesAndFlags.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"
#include "variables/VeskMenuState.h"

namespace vesk {

void DivingPlatform::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("dummyPrefab", &DivingPlatform::dummyPrefab);
  f.Add("prefab", &DivingPlatform::prefab);
  f.Add("playerIndex", &DivingPlatform::playerIndex);
  f.Add("score", &DivingPlatform::score);
  f.Add("goal", &DivingPlatform::goal);
  f.Add("maxTries", &DivingPlatform::maxTries);
  f.Add("tries", &DivingPlatform::tries);
  f.Add("springboards", &DivingPlatform::springboards);
  f.Add("character", &DivingPlatform::character);
  f.Add("scored", &DivingPlatform::scored);
  f.Add("username", &DivingPlatform::username);
  f.Add("winStreak", &DivingPlatform::winStreak);
  f.Add("randomness", &DivingPlatform::randomness);
}

// Gives 0 without game data or its variable, and since a score of 0 already reaches that, Respawn
// then spawns nobody.
int DivingPlatform::FirstTo() const {
  const GameData* data = gameData();
  return data != nullptr && data->firstTo ? data->firstTo->value() : 0;
}

void DivingPlatform::Wake() {
  GameData* data = gameData();
  if (playerIndex == 0) {
    username = "You";
    Respawn();
    if (data != nullptr && data->levelNumber && data->levelNumber->value() == 1 && data->startMatchmaking) {
      data->startMatchmaking->BindListener(this, &DivingPlatform::StartLevelOnMatchmaking);
    }
  } else if (data != nullptr && data->startMatchmaking) {
    data->startMatchmaking->BindListener(this, &DivingPlatform::StartCreate);
  }
  // The platforms write one shared variable, so the goal of the one that wakes last holds for both
  // sides.
  if (data != nullptr && data->firstTo) data->firstTo->value(goal);
  Add();
  // Registers again at level start because GameManager::ResetLevelData empties the platform map.
  // Repeating it does no harm, as Add keeps an entry that is still alive.
  if (data != nullptr && data->onLevelStart) data->onLevelStart->BindListener(this, &DivingPlatform::Add);
}

void DivingPlatform::StartCreate() { StartRoutine(Create()); }

// Bound through the platform rather than to the manager, so that the
// binding ends with the level-1 scene and later levels start only once.
void DivingPlatform::StartLevelOnMatchmaking() {
  GameData* data = gameData();
  if (data != nullptr && data->gameManager) data->gameManager->StartLevel();
}

void DivingPlatform::Add() {
  const auto instance = gameInstance();
  if (!instance) return;
  // A destroyed platform counts as absent: the reloaded level's platform
  // takes its index.
  if (const auto found = instance->platforms.find(playerIndex);
      found != instance->platforms.end() && found->second.Exists()) {
    return;
  }
  instance->platforms[playerIndex] = this;
}

engine::Routine DivingPlatform::Create() {
  co_await engine::WaitForSeconds{engine::Random::Current().Range(1.0f, 2.0f)};

  GameData* data = gameData();
  if (data != nullptr && data->usernamesAndFlags) username = data->usernamesAndFlags->GetRandomUsername();

  // The player's win rate; 0 before any finished level. The game data's
  // targetWinrate divides and multiplies out of the designers' formula, so
  // it is not read (a 0 there would only make the result NaN).
  const int wins = data != nullptr && data->winCount ? data->winCount->value() : 0;
  const int fails = data != nullptr && data->failCount ? data->failCount->value() : 0;
  const int finished = wins + fails;
  // 3 wins and 1 fail give 0.75. The test for 0 avoids a division by zero before any level is
  // finished.
  const float skill = finished > 0 ? static_cast<float>(wins) / static_cast<float>(finished) : 0.0f;

  // With a skill of 0.75 the product stays within 0 to 12.75, so the rounded streak lies between 0
  // and 13.
  winStreak = static_cast<int>(std::lround(skill * engine::Random::Current().Range(0.0f, 17.0f)));
  // The more the player wins, the tighter the opponent aims: a skill of 0 gives a scatter of 2,
  // 0.75 gives 0.5 and 1 gives none.
  randomness = engine::Mathf::Lerp(2.0f, 0.0f, engine::Mathf::Clamp01(skill));

  Respawn();
  data = gameData();
  if (data != nullptr && data->gameManager) data->gameManager->StartLevel();
  if (data != nullptr && data->menuState) data->menuState->value(MenuState::Game);
}

void DivingPlatform::Respawn() {
  // With a target of 3, divers spawn at scores 0, 1 and 2. This return also leaves `scored` as it
  // is.
  if (score >= FirstTo()) return;
  if (springboards.empty()) return;
  // The board moves on with points, not with dives, so a miss repeats the same one. With 4 boards
  // a score of 5 picks index 1. The empty check above keeps the modulo from dividing by zero.
  engine::GameObject* springboard = springboards[static_cast<std::size_t>(score) % springboards.size()].Get();
  if (springboard == nullptr) return;

  GameData* data = gameData();
  // Must run before `scored` is cleared below. The goal target moves on this event, so it moves
  // after a player's point but not after a miss or an opponent's point.
  if (playerIndex == 0 && scored && data != nullptr && data->onPlayerScoreAndRespawn) {
    data->onPlayerScoreAndRespawn->Dispatch();
  }
  scored = false;

  // Taken before `character` is overwritten below, so the delayed step acts on the old diver and
  // not on the new one.
  if (CharacterController* old = character.Get()) {
    engine::Handle<CharacterController> weakOld(old);
    engine::Handle<DivingPlatform> weakSelf(this);
    engine::EngineTweens::Current().DelayedCall(
        3.0f,
        [weakOld, weakSelf] {
          CharacterController* diver = weakOld.Get();
          DivingPlatform* self = weakSelf.Get();
          if (diver != nullptr && self != nullptr) self->ReplaceByDummies(*diver);
        },
        true, engine::TweenTarget::Of(*old));
  }

  if (!prefab) return;
  engine::Transform& board = springboard->GetTransform();
  engine::GameObject* copy =
      engine::GameObject::Instantiate(*prefab, board.Position(), board.Rotation(), &GetTransform());
  if (copy == nullptr) return;
  auto* diver = copy->GetComponent<CharacterController>();
  if (diver == nullptr) return;
  // Leaves the platform's hierarchy with its world pose kept. The goal target searches from the
  // root of the collider it touched, and under the platform that search could find a different
  // diver.
  diver->GetTransform().SetParent(nullptr, true);
  // The link through which the goal target credits a hit to this contestant.
  diver->platform = this;
  character = diver;
}

void DivingPlatform::ReplaceByDummies(CharacterController& oldDiver) {
  if (dummyPrefab) {
    Dummy* previous = nullptr;
    for (engine::SkinnedMeshRenderer* renderer :
         oldDiver.GetGameObject().GetComponentsInChildren<engine::SkinnedMeshRenderer>(false)) {
      engine::Transform& at = renderer->GetTransform();
      engine::GameObject* copy = engine::GameObject::Instantiate(*dummyPrefab, at.Position(), at.Rotation(), &at);
      Dummy* dummy = copy != nullptr ? copy->GetComponent<Dummy>() : nullptr;
      // `previous` stays unchanged here, so the chain goes on from the last dummy that was made. A
      // copy without a Dummy is still under the renderer and goes with the diver.
      if (dummy == nullptr) continue;
      dummy->Init(*renderer, previous);
      previous = dummy;
    }
  }
  // Comes last because the meshes are baked from the living renderers. Init has detached the
  // dummies by now, so they outlive the diver.
  Destroy(&oldDiver.GetGameObject());
}

void DivingPlatform::Score() {
  if (playerIndex == 0) FeedbackDispatcher::Execute(FeedbackType::Goal);
  scored = true;
  ++score;
  // Listeners see the raised score, and they run before the level can end below.
  if (onScoreChange.Count() > 0) onScoreChange.Invoke();
  if (score < FirstTo()) return;
  GameData* data = gameData();
  if (data == nullptr || !data->gameManager) return;
  if (playerIndex == 0) {
    data->gameManager->LevelComplete(true);
  } else {
    // An opponent reaching the target means the player has lost.
    data->gameManager->LevelFail(true);
  }
}

}  // namespace vesk
