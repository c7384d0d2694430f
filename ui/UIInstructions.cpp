/*
 * Shows or hides a tutorial overlay according to an integer variable. Wake hides the object and
 * binds OnInstructionsChanged, which turns the variable's value into an index into the entry list.
 * That index selects the hand and text to show, and later the hand to switch off. FadeIn and
 * FadeOut set the visible flag at once and leave the alpha to a tween on the canvas group.
 */
#include "ui/UIInstructions.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/EngineTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupTweens.h"
#include "engine/ui/TextLabel.h"
#include "game/GameData.h"
#include "variables/VeskInt.h"

namespace vesk {

void UIInstructions::InstructionData::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("id", &InstructionData::id).Names({{"HoldToAim", 0}, {"ReleaseToJump", 1}, {"HoldToFlip", 2}});
  f.Add("hand", &InstructionData::hand);
  f.Add("textKey", &InstructionData::textKey);
}

void UIInstructions::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("visible", &UIInstructions::visible);
  f.Add("textMesh", &UIInstructions::textMesh);
  f.Add("canvasGroup", &UIInstructions::canvasGroup);
  f.Add("instructions", &UIInstructions::instructions);
}

void UIInstructions::Wake() {
  VeskBehavior::Wake();
  // Comes before the binding, so a hint shown by the listener is not hidden again by this line.
  GetGameObject().SetActive(false);
  GameData* data = gameData();
  if (data != nullptr && data->instructions.Exists()) {
    data->instructions->BindListener(this, &UIInstructions::OnInstructionsChanged);
  }
}

const UIInstructions::InstructionData* UIInstructions::Instruction() const {
  // Covers both -1 and an index left over from a longer list.
  if (_instructionIndex < 0 || _instructionIndex >= static_cast<int>(instructions.size())) return nullptr;
  return &instructions[static_cast<std::size_t>(_instructionIndex)];
}

void UIInstructions::OnInstructionsChanged() {
  const GameData* data = gameData();
  if (data == nullptr || !data->instructions.Exists()) return;
  const int value = data->instructions->value();
  if (value != -1) {
    if (!visible) FadeIn();
    _instructionIndex = -1;
    // Entries need not be in id order: with ids 0, 2, 1 the value 2 gives index 1. The first of
    // duplicate ids wins.
    for (std::size_t i = 0; i < instructions.size(); ++i) {
      if (static_cast<int>(instructions[i].id) == value) {
        _instructionIndex = static_cast<int>(i);
        break;
      }
    }
    const InstructionData* shown = Instruction();
    if (shown == nullptr) {
      engine::Log::Warning(kMissingInstructionText + std::to_string(value), this);
      return;
    }
    if (engine::GameObject* hand = shown->hand.Get()) hand->SetActive(true);
    if (engine::TextLabel* label = textMesh.Get()) label->SetText(shown->textKey);
    return;
  }
  // The index still names the last hint here and is not cleared, so a repeated -1 only switches
  // the same hand off again.
  if (const InstructionData* shown = Instruction()) {
    if (engine::GameObject* hand = shown->hand.Get()) hand->SetActive(false);
  }
  if (visible) FadeOut();
}

void UIInstructions::FadeIn() {
  visible = true;
  GetGameObject().SetActive(true);
  engine::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr) return;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // Stops a fade-out still running; left alone, its completion would deactivate the object under
  // the new hint.
  tweens.KillTarget(group);
  engine::CanvasGroupTweens::Fade(tweens, *group, 1.0f, 0.5f).SetUpdate(true);
}

void UIInstructions::FadeOut() {
  visible = false;
  engine::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr) {
    GetGameObject().SetActive(false);
    return;
  }
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  tweens.KillTarget(group);
  // The completion runs half a second later, when the object may be gone, so it holds a handle and
  // checks it.
  const engine::Handle<engine::GameObject> object(&GetGameObject());
  engine::CanvasGroupTweens::Fade(tweens, *group, 0.0f, 0.5f)
      .SetUpdate(true)
      .OnComplete([object] {
        if (engine::GameObject* overlay = object.Get()) overlay->SetActive(false);
      });
}

}  // namespace vesk
