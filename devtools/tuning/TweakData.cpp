/*
 * Moves one variable's value between its text copy here and the live asset. Reset copies from
 * asset to text and Load from text to asset, with TweakValueText converting both ways.
 */
#include "devtools/tuning/TweakData.h"

#include "devtools/tuning/TweakValueText.h"
#include "engine/core/Application.h"

namespace vesk {

TweakData::TweakData(VeskDataAsset* variable) : veskVar(variable) {
  if (variable == nullptr) return;
  name = variable->Name();
  isVeskEnum = variable->GetValueType().IsEnum();
  Reset();
}

void TweakData::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("name", &TweakData::name);
  f.Add("value", &TweakData::value);
  f.Add("veskVar", &TweakData::veskVar);
  f.Add("isVeskEnum", &TweakData::isVeskEnum);
}

void TweakData::Load() {
  VeskDataAsset* variable = veskVar.Get();
  if (variable == nullptr) return;
  if (!TweakValueText::Read(*variable)) return;  // no value to write over
  if (!TweakValueText::Write(*variable, value)) return;
  // Comes after the write, so that callbacks already find the new value in the variable.
  if (engine::Application::Current().IsPlaying()) TweakValueText::Notify(*variable);
}

void TweakData::Reset() {
  // A failed read keeps the old text, so a vanished variable or an empty object reference does not
  // wipe the saved value.
  if (const std::optional<std::string> current = GetVeskVarValue()) value = *current;
}

std::optional<std::string> TweakData::GetVeskVarValue() const {
  const VeskDataAsset* variable = veskVar.Get();
  if (variable == nullptr) return std::nullopt;
  return TweakValueText::Read(*variable);
}

}  // namespace vesk
