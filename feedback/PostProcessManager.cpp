/*
 * Plays post-processing records on a volume's working profile and brings the driven parameters
 * back afterwards. Execute finishes a running effect of the record's kind, then picks the Play
 * instance by the record's dynamic type; Play writes or tweens the parameters and schedules End,
 * which returns them to the kind's initial record. The start tweens, the end call and the end
 * tweens of a kind share its kTweenId, so a kill by that id reaches whichever phase is running.
 * Wake has to come first, since without the volume it finds Execute plays nothing.
 */
#include "feedback/PostProcessManager.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TweenTarget.h"

namespace vesk {
namespace {

// Held in the engine's state rather than in the manager, so the static Camera and SetCamera need
// no instance.
struct CameraState {
  engine::Handle<engine::Camera> camera;
};

CameraState& State() { return engine::Engine::Current()->State<CameraState>(); }

// Compared with a squared distance, so the limit on the distance itself is 1e-5: a red channel off
// by 0.001 gives 1e-6 and differs, one off by 0.000001 gives 1e-12 and counts as equal.
constexpr float kVectorEpsilon = 1e-10f;

bool Differs(float a, float b) { return a != b; }
bool Differs(const engine::Color& a, const engine::Color& b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al >= kVectorEpsilon;
}
bool Differs(const engine::Vector2& a, const engine::Vector2& b) {
  const float x = a.x - b.x, y = a.y - b.y;
  return x * x + y * y >= kVectorEpsilon;
}

// Tweens one parameter of the working profile's Effect from its present
// value to `to`. Every written value goes through the profile handle, so a
// tween outliving the profile writes nothing.
template <class Effect, class T>
void TweenParameter(engine::Handle<engine::VolumeProfile> profile, engine::VolumeParameter<T> Effect::*parameter,
                    const T& to, float duration, engine::EaseKind ease, const char* id, bool unscaled) {
  engine::VolumeProfile* working = profile.Get();
  Effect* effect = working != nullptr ? working->Get<Effect>() : nullptr;
  if (effect == nullptr) return;
  // The start value is fixed here, once, so Play kills the kind's older tweens before it comes
  // this far; two tweens on one parameter would overwrite each other's values.
  const T from = (effect->*parameter).Value();
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  tweens
      .Virtual(from, to, duration,
               [profile, parameter](const T& value) {
                 engine::VolumeProfile* target = profile.Get();
                 if (Effect* written = target != nullptr ? target->Get<Effect>() : nullptr) {
                   (written->*parameter).SetValue(value);
                 }
               })
      .SetTarget(engine::TweenTarget(effect, [profile] { return profile.Exists(); }))
      .SetEase(ease)
      .SetId(id)
      .SetUpdate(unscaled);
}

}  // namespace

engine::Camera* PostProcessManager::Camera() { return State().camera.Get(); }

void PostProcessManager::SetCamera(engine::Camera* camera) { State().camera = camera; }

// The order matters: the volume is looked up on the camera, the working profile on the volume, and
// the initial records read the authored profile through the post-process camera while they are
// constructed, so SetCamera must precede GetInitialData.
void PostProcessManager::Wake() {
  FeedbackManager::Wake();
  SetCamera(engine::Camera::Main());
  engine::Camera* camera = Camera();
  if (camera == nullptr) return;
  _postProcessVolume = camera->GetComponent<engine::Volume>();
  GetPostProcessComponents();
  GetInitialData();
}

void PostProcessManager::GetPostProcessComponents() {
  if (engine::Volume* volume = _postProcessVolume.Get()) _workingProfile = volume->Profile();
}

// Marking the records as resets makes IsParameterOverridden true for every parameter, whatever
// their override lists hold, and keeps Play from scheduling an end phase for them.
void PostProcessManager::GetInitialData() {
  _initialBloom = std::make_shared<BloomData>();
  _initialChromaticAberration = std::make_shared<ChromaticAberrationData>();
  _initialColorAdjustments = std::make_shared<ColorAdjustmentsData>();
  _initialVignette = std::make_shared<VignetteData>();
  _initialBloom->resetSettings = true;
  _initialChromaticAberration->resetSettings = true;
  _initialColorAdjustments->resetSettings = true;
  _initialVignette->resetSettings = true;
}

bool PostProcessManager::IsParameterOverridden(std::string_view parameterName, const PostProcessData* data) {
  if (data == nullptr) return false;
  if (data->resetSettings) return true;
  return data->GetValue(parameterName);
}

void PostProcessManager::Execute(FeedbackData* data, FeedbackType /*feedbackType*/) {
  auto* record = dynamic_cast<PostProcessData*>(data);
  if (Camera() == nullptr) SetCamera(engine::Camera::Main());
  if (Camera() == nullptr || !_postProcessVolume.Exists() || record == nullptr) return;
  // Must precede the dispatch, so that a record interrupting another of its kind starts from the
  // authored values and not from a half-played pulse.
  ResetPostProcess(record);
  if (auto* bloom = dynamic_cast<BloomData*>(record)) {
    ExecuteBloom(bloom);
  } else if (auto* aberration = dynamic_cast<ChromaticAberrationData*>(record)) {
    ExecuteChromaticAberration(aberration);
  } else if (auto* adjustments = dynamic_cast<ColorAdjustmentsData*>(record)) {
    ExecuteColorAdjustments(adjustments);
  } else if (auto* vignette = dynamic_cast<VignetteData*>(record)) {
    ExecuteVignette(vignette);
  }
}

// Without a tween or end call of the kind's id nothing is written, so values left by a finished
// record without an end phase stay and become the start of the next one.
template <class Record>
void PostProcessManager::ResetKind(PostProcessData* data) {
  if (dynamic_cast<Record*>(data) == nullptr) return;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  if (!tweens.IsTweeningId(Record::kTweenId)) return;
  tweens.KillById(Record::kTweenId, true);
  // The null pointer only selects the InitialOf overload by its type. Play kills by id once more,
  // which also catches end tweens that an end call completed by the kill above may have started.
  Play(InitialOf(static_cast<const Record*>(nullptr)));
}

void PostProcessManager::ResetPostProcess(PostProcessData* data) {
  ResetKind<BloomData>(data);
  ResetKind<ChromaticAberrationData>(data);
  ResetKind<ColorAdjustmentsData>(data);
  ResetKind<VignetteData>(data);
}

void PostProcessManager::ExecuteBloom(BloomData* data) { Play(data); }
void PostProcessManager::ExecuteChromaticAberration(ChromaticAberrationData* data) { Play(data); }
void PostProcessManager::ExecuteColorAdjustments(ColorAdjustmentsData* data) { Play(data); }
void PostProcessManager::ExecuteVignette(VignetteData* data) { Play(data); }

// Only the dynamic type of the argument counts here; its field values are not read.
void PostProcessManager::ResetCameraSettings(PostProcessData* data) {
  if (!_postProcessVolume.Exists() || data == nullptr) return;
  if (dynamic_cast<BloomData*>(data) != nullptr) {
    Play(_initialBloom.get());
  } else if (dynamic_cast<ChromaticAberrationData*>(data) != nullptr) {
    Play(_initialChromaticAberration.get());
  } else if (dynamic_cast<ColorAdjustmentsData*>(data) != nullptr) {
    Play(_initialColorAdjustments.get());
  } else if (dynamic_cast<VignetteData*>(data) != nullptr) {
    Play(_initialVignette.get());
  }
}

// Starts a record on the working effect: kills what runs under the kind's id, writes or tweens
// each driven parameter, then schedules End. A null record or a missing effect leaves everything
// as it was, running tweens included.
template <class Record>
void PostProcessManager::Play(Record* record) {
  using Effect = typename Record::Effect;
  Effect* effect = Working<Effect>();
  if (record == nullptr || effect == nullptr) return;
  const char* id = Record::kTweenId;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  tweens.KillById(id, true);
  // The kill's completions may have run end calls; the effect is re-read.
  effect = Working<Effect>();
  if (effect == nullptr) return;
  effect->SetAllOverridesTo(true);

  // A reset record gets the authored values copied into its own fields, so the caller's record is
  // changed and the loop below needs no special case. The initial record itself is skipped, as it
  // already holds them.
  const Record* initial = InitialOf(record);
  if (record->resetSettings && initial != nullptr && initial != record) {
    Record::VisitParameters([&](const char*, auto field, auto) { record->*field = initial->*field; });
  }

  const bool unscaled = record->timeScaleIndependent;
  Record::VisitParameters([&](const char* key, auto field, auto parameter) {
    if (!IsParameterOverridden(key, record)) return;
    auto& value = effect->*parameter;
    if (record->instantStart) {
      value.SetValue(record->*field);
    } else if (Differs(value.Value(), record->*field)) {
      TweenParameter(_workingProfile, parameter, record->*field, record->startDuration, record->startEase, id,
                     unscaled);
    }
  });

  if (!record->hasEnd || record->resetSettings) return;
  // With a tweened start of 0.5 s and a hold of 0.5 s the end call comes after 1 s; with an
  // instant start and no hold the delay is 0.
  const float delay =
      (record->instantStart ? 0.0f : record->startDuration) + (record->hasDuration ? record->duration : 0.0f);
  engine::Handle<PostProcessManager> self(this);
  // The end call keeps its own copy: the played record may be a dispatch's
  // copy that is gone by then.
  tweens
      .DelayedCall(
          delay,
          [self, ended = *record] {
            if (PostProcessManager* manager = self.Get()) manager->End(ended);
          },
          unscaled, engine::TweenTarget::Of(*this))
      .SetId(id);
}

// Only the parameters the record drove go back, so the others keep what they have. The tweens
// start from the values found at this moment and carry the kind's id, which lets a later request
// find and finish the return as well.
template <class Record>
void PostProcessManager::End(const Record& record) {
  using Effect = typename Record::Effect;
  Effect* effect = Working<Effect>();
  const Record* initial = InitialOf(&record);
  if (effect == nullptr || initial == nullptr) return;
  Record::VisitParameters([&](const char* key, auto field, auto parameter) {
    if (!IsParameterOverridden(key, &record)) return;
    auto& value = effect->*parameter;
    if (record.instantEnd) {
      value.SetValue(initial->*field);
    } else if (Differs(value.Value(), initial->*field)) {
      TweenParameter(_workingProfile, parameter, initial->*field, record.endDuration, record.endEase, Record::kTweenId,
                     record.timeScaleIndependent);
    }
  });
}

}  // namespace vesk
