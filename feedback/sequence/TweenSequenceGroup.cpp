// TweenSequence: operations on several tweens at once and the editor's
// utilities.

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenQuery.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "feedback/sequence/TweenSequence.h"

namespace vesk {

namespace {

// Both the id and the object must match. The object passed by the callers here is the one holding
// this component, not a step's overriding target.
engine::TweenQuery OwnById(const std::string& id, const engine::GameObject& object) {
  return engine::TweenQuery::ByIdAndTarget(id, &object);
}

}  // namespace

// The play and pause operations by id leave the PlayNext cursor where it is, unlike the rewind and
// restart ones below.
void TweenSequence::PlayById(const std::string& id) { Tweens().Play(OwnById(id, GetGameObject())); }
void TweenSequence::PlayAllById(const std::string& id) { Tweens().Play(engine::TweenQuery::ById(id)); }
void TweenSequence::PauseAllById(const std::string& id) { Tweens().Pause(engine::TweenQuery::ById(id)); }
void TweenSequence::PlayBackwardsById(const std::string& id) {
  Tweens().PlayBackwards(OwnById(id, GetGameObject()));
}
void TweenSequence::PlayBackwardsAllById(const std::string& id) {
  Tweens().PlayBackwards(engine::TweenQuery::ById(id));
}
void TweenSequence::PlayForwardById(const std::string& id) { Tweens().PlayForward(OwnById(id, GetGameObject())); }
void TweenSequence::PlayForwardAllById(const std::string& id) {
  Tweens().PlayForward(engine::TweenQuery::ById(id));
}

void TweenSequence::RewindAllById(const std::string& id) {
  // Puts the cursor before the first component, so the next PlayNext starts over at index 0. Only
  // this component's cursor is reset, even though the rewind can reach tweens of other objects.
  _playCount = -1;
  Tweens().Rewind(engine::TweenQuery::ById(id), true);
}

void TweenSequence::RestartById(const std::string& id) {
  _playCount = -1;
  Tweens().Restart(OwnById(id, GetGameObject()), true, -1.0f);
}

void TweenSequence::RestartAllById(const std::string& id) {
  _playCount = -1;
  Tweens().Restart(engine::TweenQuery::ById(id), true, -1.0f);
}

// The cursor _playCount survives between calls, and every component on the object has its own.
// With three components, the cursor at -1 and the first sequence already playing, a call passes
// index 0, plays index 1 and returns; the next call looks at index 2. After that, calls do nothing
// until something resets the cursor.
void TweenSequence::PlayNext() {
  const std::vector<TweenSequence*> all = GetGameObject().GetComponents<TweenSequence>();
  // Signed on purpose: the cursor can be -1, which compared with an unsigned size would become a
  // huge number and end the loop at once.
  const int count = static_cast<int>(all.size());
  while (_playCount < count - 1) {
    // Advances before any test, so a null or unsuitable entry is passed for good and cannot hold
    // up the loop.
    ++_playCount;
    TweenSequence* next = all[static_cast<std::size_t>(_playCount)];
    if (next == nullptr) continue;
    engine::Sequence& sequence = next->tween;
    if (sequence.IsActive() && !sequence.IsPlaying() && !sequence.IsComplete()) {
      sequence.Play();
      return;
    }
  }
}

void TweenSequence::RewindAndPlayNext() {
  _playCount = -1;
  // Must come before PlayNext, which passes over complete sequences: one that this rewind brings
  // back from its end can be picked again.
  Tweens().Rewind(engine::TweenQuery::ByTarget(&GetGameObject()), true);
  PlayNext();
}

std::vector<engine::Sequence> TweenSequence::GetTweens() const {
  std::vector<engine::Sequence> result;
  for (TweenSequence* component : GetGameObject().GetComponents<TweenSequence>()) {
    // An inactive sequence still takes up an entry, so result[i] always belongs to the i-th
    // component.
    result.push_back(component->tween.IsActive() ? component->tween : engine::Sequence());
  }
  return result;
}

engine::Sequence TweenSequence::CreateEditorPreview() {
  if (IsApplicationPlaying()) return engine::Sequence();
  // Makes the build capture the targets as they stand now. With an old capture still marked, it
  // would first write those values back and undo edits made since the last preview.
  _hasSaved = false;
  CreateSequence();
  return tween;
}

// Uses the position at the time of the call: an object at (1, 0, 0) with endValueV3 (2, 0, 0) gets
// the end (3, 0, 0). Calling again after it has moved gives a different end.
void TweenSequence::ReEvaluateRelativeTween(TweenSequenceData& data) {
  engine::GameObject* object = GetTweenGO(&data);
  if (object == nullptr) {
    engine::Log::Warning(
        GetGameObject().Name() + " :: This TweenSequence's target object is unset: the tween will not be created.",
        &GetGameObject());
    return;
  }
  const engine::Transform& transform = object->GetTransform();
  if (data.animationType == AnimationType::Move) {
    engine::TweenManager::ChangeEndValue(data.tween, transform.Position() + data.endValueV3, true);
  } else if (data.animationType == AnimationType::LocalMove) {
    engine::TweenManager::ChangeEndValue(data.tween, transform.LocalPosition() + data.endValueV3, true);
  }
}

// Never returns RichText, Rigidbody2D or the two Kit kinds, since no class tested here maps to
// them. A text label is reported as RichTextUI and a rigid body as Rigidbody, so the other
// variants have to be chosen on the step itself.
std::optional<TweenSequence::TargetType> TweenSequence::TypeToTargetType(const engine::Component& component) {
  const engine::Component* c = &component;
  // Most derived kinds first: a sprite renderer is a renderer, a text a graphic.
  if (dynamic_cast<const engine::SpriteRenderer*>(c)) return TargetType::SpriteRenderer;
  if (dynamic_cast<const engine::Renderer*>(c)) return TargetType::Renderer;
  if (dynamic_cast<const engine::Text*>(c)) return TargetType::Text;
  if (dynamic_cast<const engine::TextLabel*>(c)) return TargetType::RichTextUI;
  if (dynamic_cast<const engine::Graphic*>(c)) return TargetType::Image;
  if (dynamic_cast<const engine::Camera*>(c)) return TargetType::Camera;
  if (dynamic_cast<const engine::CanvasGroup*>(c)) return TargetType::CanvasGroup;
  if (dynamic_cast<const engine::Light*>(c)) return TargetType::Light;
  if (dynamic_cast<const engine::RectTransform*>(c)) return TargetType::RectTransform;
  if (dynamic_cast<const engine::Rigidbody*>(c)) return TargetType::Rigidbody;
  if (dynamic_cast<const engine::Transform*>(c)) return TargetType::Transform;
  // Despite the wording of the message nothing is thrown; the caller has to check for an empty
  // result.
  engine::Log::Error("ArgumentOutOfRangeException: " + component.ToString() + " has no TweenSequence target type",
                     &component);
  return std::nullopt;
}

bool TweenSequence::IsBackEase(engine::EaseKind ease) { return engine::Ease::IsBack(ease); }
bool TweenSequence::IsElasticEase(engine::EaseKind ease) { return engine::Ease::IsElastic(ease); }
bool TweenSequence::IsFlashEase(engine::EaseKind ease) { return engine::Ease::IsFlash(ease); }

void TweenSequence::Reset() {
  VeskBehavior::Reset();
  // Listeners run before the rect check, so targets or steps they change are taken into account by
  // it.
  Dispatch_OnReset(this);
  auto hasRect = [](const engine::GameObject* object) {
    return object != nullptr && object->GetComponent<engine::RectTransform>() != nullptr;
  };
  bool anyRect = hasRect(GetTweenGO(nullptr));
  for (const TweenSequenceData& step : tweens) anyRect = anyRect || hasRect(GetTweenGO(&step));
  // Only ever switches unscaled time on; when no rect is found, the setting stays as it was.
  if (anyRect) isTimeScaleIndependent = true;
}

}  // namespace vesk
