/*
 * Runs the hints as a small state machine on `slowmotion`: an odd value means a pause is showing,
 * an even one that play goes on. Each frame Update first lets the finger end a pause, then checks
 * whether the dive has reached the next one. On the first dive the count goes 0, 1 (hold), 2, 3
 * (release), 4.
 */
#include "characters/abilities/TutorialAbility.h"

#include "characters/AimAbility.h"
#include "characters/BaseInputs.h"
#include "characters/CharacterController.h"
#include "engine/core/GameObject.h"
#include "feedback/FeedbackDispatcher.h"
#include "feedback/FeedbackRuntimeObject.h"
#include "game/DivingPlatform.h"
#include "game/GameData.h"
#include "game/GameInstance.h"
#include "game/GoalTarget.h"
#include "variables/VeskInt.h"

namespace vesk {

void TutorialAbility::Start() {
  StateAbility::Start();
  // Without an aim, a game instance or a goal, the controller's targets are left as they are.
  AimAbility* aim = GetComponent<AimAbility>();
  const std::shared_ptr<GameInstance> instance = gameInstance();
  if (aim == nullptr || instance == nullptr) return;
  if (const GoalTarget* goal = instance->goalTarget.Get()) aim->Compute(goal->GetTransform().Position());
}

void TutorialAbility::Update() {
  GameData* data = gameData();
  CharacterController* controller = _controller();
  if (data == nullptr || controller == nullptr || !data->levelNumber || data->levelNumber->value() != 1) return;
  const BaseInputs* source = _inputs.Get();
  const bool touchDown = source != nullptr && source->touchDown();

  // A touch ends the hold hint and a release ends the release hint. One frame cannot pass both
  // tests, since the first leaves 2, not 3.
  if (slowmotion == 1 && touchDown) SlowmotionEnd();
  if (slowmotion == 3 && !touchDown) SlowmotionEnd();
  const DivingPlatform* platform = controller->platform.Get();
  if (platform == nullptr) return;
  if (platform->score == 0) {
    // Zero vertical progress means the horizontal aim is still running; once the vertical one
    // moves, only the second hint can come.
    if (controller->verticalProgress <= 0) {
      if (controller->horizontalProgress >= controller->horizontalTarget && slowmotion == 0) {
        SetInstructions(0);
        SlowmotionStart();
      }
    } else if (controller->verticalProgress >= controller->verticalTarget && slowmotion == 2) {
      SetInstructions(1);
      SlowmotionStart();
    }
  }
  // The finger must be up: if it were held, the next Update would see step 1 with a touch and end
  // the pause at once.
  if (platform->score == 2 && controller->gameplayState == GameplayState::Flipping && slowmotion == 0 &&
      GetTransform().Position().y > kFlipHintHeight && !touchDown) {
    SetInstructions(2);
    SlowmotionStart();
  }
}

void TutorialAbility::SetInstructions(int value) {
  GameData* data = gameData();
  if (data != nullptr && data->instructions) data->instructions->value(value);
}

void TutorialAbility::SlowmotionStart() {
  ++slowmotion;
  FeedbackDispatcher::Execute(FeedbackType::SlowmotionEnd);
  FeedbackDispatcher::Execute(FeedbackType::SlowmotionStart);
}

void TutorialAbility::SlowmotionEnd() {
  ++slowmotion;
  SetInstructions(-1);
  FeedbackDispatcher::Execute(FeedbackType::SlowmotionEnd);
}

}  // namespace vesk
