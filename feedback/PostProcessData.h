#pragma once
// The abstract record of a post-processing pulse (PostProcessManager): which
// parameters of one effect it drives (`overrideStates`, by parameter name),
// to the values of the concrete kind's fields, with the timed start, hold
// and end phases of the camera effects. `resetSettings` drives every
// parameter back to its authored value and has no end phase.
//
// Concrete kinds read their fields from the authored profile of the volume
// on the post-process camera when they are constructed, so a record made at
// run time starts from the authored values; copies (Clone) do not re-read.
//
// Thread: main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/rendering/VolumeProfile.h"
#include "engine/tween/EaseKind.h"
#include "feedback/FeedbackData.h"

namespace vesk {

class PostProcessData : public FeedbackData {
 public:
  // One entry of the override list: parameter `Key` is driven when `Value`.
  struct OverrideState {
    std::string Key;
    bool Value = false;

    static void DeclareFields(engine::FieldListBuilder& f) {
      f.Add("Key", &OverrideState::Key);
      f.Add("Value", &OverrideState::Value);
    }
  };

  std::vector<OverrideState> overrideStates;
  bool resetSettings = false;
  bool instantStart = true;
  float startDuration = 0.5f;
  engine::EaseKind startEase = engine::EaseKind::OutQuad;
  bool hasEnd = true;
  bool instantEnd = false;
  float endDuration = 0.5f;
  engine::EaseKind endEase = engine::EaseKind::OutQuad;
  bool hasDuration = false;
  float duration = 0.5f;
  // The tweens and the end call count unscaled time.
  bool timeScaleIndependent = true;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Fills the parameter fields from the effect in the authored profile of
  // the post-process camera's volume; nothing when any of them is missing.
  virtual void GetCameraSettings() = 0;
  // Has the scene's PostProcessManager apply this kind's authored values at
  // once; nothing without a manager.
  virtual void ResetCameraSettings();
  virtual void EnableAll();
  virtual void DisableAll();

  void Add(std::string key, bool value);
  bool ContainsKey(std::string_view key) const;
  // The first entry's Value; false without an entry of that key.
  bool GetValue(std::string_view key) const;
  // Sets the first entry of that key; nothing without one.
  void SetValue(std::string_view key, bool value);

  void PreExecute(BaseGameData* gameData, FeedbackType feedbackType) override;
  void Execute(BaseGameData* gameData, FeedbackType feedbackType) override;

  // The authored effect T of the post-process camera's volume, or null when
  // the camera, its volume, the authored profile or the effect is missing.
  template <class T>
  static T* GetPostProcessComponent();

 protected:
  // Copies the authored values into `record`'s parameter fields (see
  // GetCameraSettings); Record names its Effect and visits its parameters.
  template <class Record>
  static void ReadAuthored(Record& record);

  PostProcessData() = default;
  PostProcessData(const PostProcessData&) = default;
  PostProcessData& operator=(const PostProcessData&) = default;

 private:
  static engine::VolumeProfile* AuthoredProfile();
};

template <class T>
T* PostProcessData::GetPostProcessComponent() {
  engine::VolumeProfile* profile = AuthoredProfile();
  return profile != nullptr ? profile->Get<T>() : nullptr;
}

template <class Record>
void PostProcessData::ReadAuthored(Record& record) {
  const auto* effect = GetPostProcessComponent<typename Record::Effect>();
  if (effect == nullptr) return;
  Record::VisitParameters([&](const char*, auto field, auto parameter) { record.*field = (effect->*parameter).Value(); });
}

}  // namespace vesk
