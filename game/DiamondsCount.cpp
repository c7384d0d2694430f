/*
 * Turns game variables into a number on a label and animates its changes. A change callback, or
 * the diamond manager for the Main and Overall kinds, leads to RefreshText, which either calls
 * SetText at once or starts a tween that calls it with each intermediate number. SetText also
 * starts the scale punch, and the end of the count starts the position punch.
 * _previousDiamondsCount links these steps: it is where the next count starts and what
 * OnValueChange compares with to detect a decrease.
 */
#include "game/DiamondsCount.h"

#include "engine/math/Vector3.h"
#include "engine/services/Services.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTarget.h"
#include "framework/VeskExtensions.h"
#include "game/GameData.h"
#include "variables/VeskInt.h"

namespace vesk {

namespace {

std::int32_t ValueOf(const engine::Handle<VeskInt>& variable) {
  return variable.Exists() ? variable->value() : 0;
}

}  // namespace

void DiamondsCount::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("diamondsNumberType", &DiamondsCount::diamondsNumberType);
  f.Add("useKMBFormat", &DiamondsCount::useKMBFormat);
  f.Add("textAnimations", &DiamondsCount::textAnimations);
  f.Add("startFromZero", &DiamondsCount::startFromZero);
  f.Add("textDuration", &DiamondsCount::textDuration);
  f.Add("textDelay", &DiamondsCount::textDelay);
  f.Add("punch", &DiamondsCount::punch);
  f.Add("overridePunchTarget", &DiamondsCount::overridePunchTarget);
  f.Add("punchTarget", &DiamondsCount::punchTarget);
}

std::int32_t DiamondsCount::Balance() const {
  const GameData* data = gameData();
  return data != nullptr ? ValueOf(data->diamondsOverallCount) : 0;
}

std::int32_t DiamondsCount::LevelCount() const {
  const GameData* data = gameData();
  return data != nullptr ? ValueOf(data->diamondsLevelCount) : 0;
}

std::int32_t DiamondsCount::Multiplier() const {
  const GameData* data = gameData();
  return data != nullptr ? ValueOf(data->diamondsMultiplicator) : 0;
}

void DiamondsCount::Wake() {
  // The label must be found before SetText below, which writes through this handle and shows
  // nothing while it is empty.
  _text = GetGameObject().GetComponentInChildren<engine::TextLabel>();
  const std::int32_t value = GetValue();
  _previousDiamondsCount = value;
  SetText(value);

  GameData* data = gameData();
  const auto bind = [this](const engine::Handle<VeskInt>& variable) {
    if (variable.Exists()) variable->BindListener(this, &DiamondsCount::OnValueChange);
  };
  switch (diamondsNumberType) {
    case DiamondsCountType::Main:
    case DiamondsCountType::Overall:
      // These two kinds override the designer's timing. DiamondsManager::UpdateTexts reads the
      // fields back when it refreshes the counters without icons.
      textDuration = 0.5f;
      textDelay = 0.0f;
      startFromZero = false;
      break;
    case DiamondsCountType::OverallNoBonus:
      if (data != nullptr) bind(data->diamondsOverallCount);
      break;
    case DiamondsCountType::Level:
    case DiamondsCountType::LevelNoBonus:
      if (data != nullptr) {
        bind(data->diamondsLevelCount);
        bind(data->diamondsOverallCount);
      }
      break;
    case DiamondsCountType::Bonus:
      if (data != nullptr) {
        bind(data->diamondsOverallCount);
        bind(data->diamondsLevelCount);
      }
      break;
    case DiamondsCountType::Multiplicator:
      if (data != nullptr) bind(data->diamondsMultiplicator);
      break;
  }
}

void DiamondsCount::OnEnable() {
  // The bound kinds catch up here with the current value. Main and Overall are left out because
  // the manager times their refresh.
  if (diamondsNumberType != DiamondsCountType::Main && diamondsNumberType != DiamondsCountType::Overall) {
    OnValueChange();
  }
}

void DiamondsCount::OnValueChange() {
  const std::int32_t value = GetValue();
  // A drop is shown at once, while a rise or an equal value goes through RefreshText, where two
  // zeros also mean an immediate write.
  if (value < _previousDiamondsCount) {
    SetText(value);
  } else if (textAnimations) {
    RefreshText(textDuration, textDelay);
  } else {
    RefreshText(0.0f, 0.0f);
  }
}

// With 90 diamonds in the level and a multiplier of 3, the base is 30 and the bonus 60. A
// multiplier of 0, which is also what a missing variable gives, is read as 1, so the division is
// defined and the bonus is 0.
std::int32_t DiamondsCount::GetBonus() const {
  const std::int32_t level = LevelCount();
  std::int32_t multiplier = Multiplier();
  if (multiplier == 0) multiplier = 1;
  // Integer division truncates toward zero, as the bonus is defined.
  return level - level / multiplier;
}

std::int32_t DiamondsCount::GetValue() const {
  switch (diamondsNumberType) {
    case DiamondsCountType::Main:
    case DiamondsCountType::Overall:
      return Balance();
    case DiamondsCountType::OverallNoBonus:
      // A balance of 500 with a bonus of 60 shows 440, the balance as it stands before the bonus
      // is counted in.
      return Balance() - GetBonus();
    case DiamondsCountType::Level:
      return LevelCount();
    case DiamondsCountType::LevelNoBonus:
      return LevelCount() - GetBonus();
    case DiamondsCountType::Bonus:
      return GetBonus();
    case DiamondsCountType::Multiplicator:
      return Multiplier();
  }
  return 0;
}

void DiamondsCount::SetText(std::int32_t value) {
  std::string text = useKMBFormat ? VeskExtensions::ToKMBFormat(value)
                                  : engine::Services::Current().Culture().Current().ToString(value, "N0");
  if (diamondsNumberType == DiamondsCountType::Multiplicator) text = "x" + text;
  if (engine::TextLabel* label = _text.Get()) label->SetText(std::move(text));
  if (value != 0) PunchScale();
  // The variable's value is stored here, not the number just shown. During a count from 10 to 20
  // the first step already stores 20, so a new count started midway begins at 20.
  _previousDiamondsCount = GetValue();
}

void DiamondsCount::RefreshText(float duration, float delay) {
  const std::int32_t to = GetValue();
  if (duration == 0.0f && delay == 0.0f) {
    SetText(to);
    return;
  }
  if (startFromZero) {
    SetText(0);
    // SetText(0) has just stored the current value, so the start must be put back to 0; otherwise
    // a count to 40 would run from 40 to 40.
    _previousDiamondsCount = 0;
  }
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  const std::string id = NumberTweenId();
  // The id holds this component's instance id, so an earlier count on this label ends and other
  // counters keep theirs. Two counts would otherwise write the label in turn.
  tweens.KillById(id, false);
  // The callbacks can run after the component is gone, so they hold a handle and check it instead
  // of using this.
  engine::Handle<DiamondsCount> self(this);
  tweens
      .Virtual(static_cast<float>(_previousDiamondsCount), static_cast<float>(to), duration,
               [self](float value) {
                 if (DiamondsCount* counter = self.Get()) counter->SetText(static_cast<std::int32_t>(value));
               })
      .SetTarget(engine::TweenTarget::Of(*this))
      .SetId(id)
      .SetDelay(delay)
      .OnComplete([self] { if (DiamondsCount* counter = self.Get()) counter->PunchPosition(); })
      .SetUpdate(true);
}

engine::Transform* DiamondsCount::PunchTransform() const {
  // An override with a missing target gives null and no punch; it does not fall back to the
  // component's own transform.
  if (overridePunchTarget) return punchTarget.Get();
  return &GetTransform();
}

void DiamondsCount::PunchScale() {
  if (!punch) return;
  engine::Transform* target = PunchTransform();
  if (target == nullptr) return;
  // A count calls this on each step with a number other than zero. A punch in its first fifth, 0.1
  // of its 0.5 seconds, is left to run; a later one is ended and replaced, so the label keeps
  // pulsing without restarting on every frame.
  if (_punchTween.IsActive() && _punchTween.ElapsedPercentage(true) < 0.2f) return;
  _punchTween.Kill(true);
  _punchTween = engine::TransformTweens::PunchScale(engine::EngineTweens::Current(), *target,
                                                    engine::Vector3(0.2f, 0.2f, 0.2f), 0.5f, 10, 1.0f)
                    .SetUpdate(true);
}

void DiamondsCount::PunchPosition() {
  if (!punch) return;
  engine::Transform* target = PunchTransform();
  if (target == nullptr) return;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // Running tweens on this transform are ended first so that they do not work against the new
  // punch.
  tweens.KillTarget(target, true);
  engine::TransformTweens::PunchPosition(tweens, *target, engine::Vector3(0.0f, 5.0f, 0.0f), 0.5f, 10, 1.0f, false)
      .SetUpdate(true);
}

}  // namespace vesk
