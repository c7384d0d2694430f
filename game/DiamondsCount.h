#pragma once
// A label that shows one kind of diamond count: the balance, the diamonds of
// the current level, the end-of-level bonus or the multiplier. It counts up
// with an unscaled tween, jumps on decreases and punches on changes.
//
// The Main and Overall kinds bind nothing: the diamond manager refreshes
// them in step with its icon flights. The other kinds follow their own
// variables' change callbacks.
//
// Thread: main thread only.

#include <cstdint>
#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class DiamondsCount : public VeskBehavior {
 public:
  // Stored as an int in designer data.
  enum class DiamondsCountType : std::int32_t {
    Main = 0,
    Overall = 1,
    OverallNoBonus = 2,
    Level = 3,
    LevelNoBonus = 4,
    Bonus = 5,
    Multiplicator = 6,
  };

  // Prefix of the counting tween's id; the component's instance id follows.
  static constexpr const char* kNumberTweenId = "DiamondsNumber";

  DiamondsCountType diamondsNumberType = DiamondsCountType::Overall;
  bool useKMBFormat = false;
  bool textAnimations = true;
  bool startFromZero = false;
  // Seconds of unscaled time.
  float textDuration = 0.5f;
  float textDelay = 0.0f;
  bool punch = true;
  bool overridePunchTarget = false;
  engine::Handle<engine::Transform> punchTarget;

  static void DeclareFields(engine::FieldListBuilder& f);

  void OnValueChange();
  // The number this counter's kind shows now; 0 for a missing variable.
  std::int32_t GetValue() const;
  // The part of the level count that the multiplier added.
  std::int32_t GetBonus() const;
  void SetText(std::int32_t value);
  // Counts from the number last reflected to GetValue() over `duration`
  // seconds after `delay` seconds (unscaled); both 0 jumps at once.
  void RefreshText(float duration, float delay);
  void RefreshText() { RefreshText(textDuration, textDelay); }
  void PunchScale();
  void PunchPosition();
  void SetPreviousCount() { _previousDiamondsCount = GetValue(); }

  // --- inspection ---
  std::int32_t PreviousCount() const { return _previousDiamondsCount; }
  engine::TextLabel* Label() const { return _text.Get(); }
  std::string NumberTweenId() const { return kNumberTweenId + std::to_string(InstanceId()); }

 protected:
  void Wake() override;
  void OnEnable() override;

 private:
  // The punched transform, or null when the chosen one is missing.
  engine::Transform* PunchTransform() const;
  std::int32_t Balance() const;
  std::int32_t LevelCount() const;
  std::int32_t Multiplier() const;

  engine::Handle<engine::TextLabel> _text;
  std::int32_t _previousDiamondsCount = 0;
  engine::Tween _punchTween;
};

}  // namespace vesk
