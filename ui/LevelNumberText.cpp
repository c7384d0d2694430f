/*
 * Keeps a label showing the level number between a prefix and a suffix, drawing it once at wake
 * and again whenever the source picked by updateType fires.
 */
#include "ui/LevelNumberText.h"

#include <string>

#include "engine/ui/TextLabel.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"

namespace vesk {

void LevelNumberText::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("updateType", &LevelNumberText::updateType).Names({{"Always", 0}, {"OnLevelStart", 1}});
  f.Add("prefix", &LevelNumberText::prefix);
  f.Add("suffix", &LevelNumberText::suffix);
}

void LevelNumberText::Wake() {
  VeskBehavior::Wake();
  _text = GetComponent<engine::TextLabel>();
  // Drawn before the binding, so the label is filled even when there is nothing to listen to.
  RefreshText();
  GameData* data = gameData();
  if (data == nullptr) return;
  if (updateType == UpdateType::OnLevelStart && data->onLevelStart.Exists()) {
    data->onLevelStart->BindListener(this, &LevelNumberText::RefreshText);
  } else if (updateType == UpdateType::Always && data->levelNumber.Exists()) {
    data->levelNumber->BindListener(this, &LevelNumberText::RefreshText);
  }
}

void LevelNumberText::RefreshText() {
  engine::TextLabel* label = _text.Get();
  const GameData* data = gameData();
  // With any part missing, the label keeps the text it has.
  if (label == nullptr || data == nullptr || !data->levelNumber.Exists()) return;
  label->SetText(prefix + std::to_string(data->levelNumber->value()) + suffix);
}

}  // namespace vesk
