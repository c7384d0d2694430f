/*
 * Takes a floating text through two dispatch steps: PreExecute makes or copies a label, styles and
 * offsets it and leaves it hidden; Execute clones the record and starts SpawnText on the shared
 * host. Between the two, the record's setters can still change the label, since it exists already.
 * The routine shows it, lets SetAnimations start the tweens, waits in real time, then kills the
 * tweens and destroys the object. The record's text handle links these stages, and each later one
 * checks it again because the label may have gone meanwhile.
 */
#include "feedback/TextEffectsManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/services/Random.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/GraphicTweens.h"
#include "engine/ui/RectTransform.h"
#include "feedback/TextEffectsData.h"
#include "framework/VeskCoroutiner.h"
#include "framework/VeskExtensions.h"
#include "framework/VeskUtilities.h"

namespace vesk {

void TextEffectsData::PreExecute(BaseGameData* gameData, FeedbackType feedbackType) {
  PreExecuteOn<TextEffectsManager>(gameData, feedbackType);
}
void TextEffectsData::Execute(BaseGameData* gameData, FeedbackType feedbackType) {
  ExecuteOn<TextEffectsManager>(gameData, feedbackType);
}

TextEffectsData& TextEffectsData::SetText(const std::string& value) {
  if (engine::TextLabel* label = text.Get()) label->SetText(value);
  return *this;
}
TextEffectsData& TextEffectsData::SetColor(const engine::Color& value) {
  if (engine::TextLabel* label = text.Get()) label->color = value;
  return *this;
}
TextEffectsData& TextEffectsData::SetPosition(const engine::Vector3& worldPosition) {
  engine::TextLabel* label = text.Get();
  engine::Camera* camera = engine::Camera::Main();
  if (label == nullptr || camera == nullptr) return *this;
  // Projects the world point to screen coordinates and drops the depth. The position is
  // overwritten before the offset is added, so the offset from the pre-step is not counted twice.
  // Without a main camera the label stays where it was.
  const engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
  label->GetGameObject().GetTransform().SetPosition(engine::Vector3{screen.x, screen.y, 0.0f});
  AddOffset();
  return *this;
}
TextEffectsData& TextEffectsData::SetAnchoredPosition(const engine::Vector2& position) {
  engine::TextLabel* label = text.Get();
  engine::RectTransform* rect = label != nullptr ? label->GetRectTransform() : nullptr;
  if (rect == nullptr) return *this;
  rect->SetAnchoredPosition(position);
  // The assignment above replaced the earlier offset, so it is added afresh with a new random
  // draw. It goes onto the transform's position, not the anchored one.
  AddOffset();
  return *this;
}
TextEffectsData& TextEffectsData::SetRotation(const engine::Quaternion& rotation) {
  if (engine::TextLabel* label = text.Get()) {
    // This replaces the rotation SetOffset had already turned, so rotationOffset has to be
    // multiplied in again.
    label->GetGameObject().GetTransform().SetRotation(rotation * engine::Quaternion::Euler(rotationOffset));
  }
  return *this;
}
TextEffectsData& TextEffectsData::SetParent(engine::Transform* parent) {
  if (engine::TextLabel* label = text.Get()) label->GetGameObject().GetTransform().SetParent(parent, true);
  return *this;
}

void TextEffectsData::AddOffset() {
  engine::TextLabel* label = text.Get();
  if (label == nullptr) return;
  engine::Random& random = engine::Random::Current();
  // Each axis is drawn separately: an offset x of 10 with a random x of 4 shifts the label by 6 to
  // 14. The shift is added to the present position, so repeated calls add up unless the position
  // is set in between.
  const float randomX = random.Range(-positionRandomOffset.x, positionRandomOffset.x);
  const float randomY = random.Range(-positionRandomOffset.y, positionRandomOffset.y);
  engine::Transform& transform = label->GetGameObject().GetTransform();
  transform.SetPosition(transform.Position() + engine::Vector3{positionOffset.x + randomX, positionOffset.y + randomY, 0.0f});
}

void TextEffectsManager::Wake() {
  FeedbackManager::Wake();
  _masterCanvas = VeskUtilities::GetMasterCanvas();
}

engine::TextLabel* TextEffectsManager::GetTextComponent(TextEffectsData& data, FeedbackType feedbackType) {
  if (data.spawnPrefab) {
    auto* copy = dynamic_cast<engine::GameObject*>(Instantiate(static_cast<engine::Object*>(data.textPrefab.Get())));
    if (copy == nullptr) return nullptr;
    engine::TextLabel* label = copy->GetComponentInChildren<engine::TextLabel>();
    if (label == nullptr) {
      engine::Log::Warning("The Text prefab doesn't have a RichTextUI component!", this);
      // The copy exists by now and the record does not know it, so it is destroyed here before
      // giving up.
      Destroy(copy);
      return nullptr;
    }
    data.transform = &copy->GetTransform();
    return label;
  }
  const std::string name = EnumToString(feedbackType);
  engine::GameObject* object = engine::GameObject::Create("Text " + name);
  object->AddComponent<engine::RectTransform>();
  auto* label = object->AddComponent<engine::TextLabel>();
  engine::Transform& transform = object->GetTransform();
  if (engine::Canvas* canvas = VeskUtilities::GetMasterCanvas()) transform.SetParent(&canvas->GetGameObject().GetTransform(), true);
  // Local position and rotation are set after the parenting, so they count from the canvas.
  // Without a master canvas the text is still built, but has no parent.
  transform.SetLocalPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
  transform.SetLocalRotation(engine::Quaternion::identity);
  label->SetText(name);
  label->SetWordWrapping(false);
  label->horizontalAlignment = engine::HorizontalTextAlignment::Geometry;
  label->verticalAlignment = engine::VerticalTextAlignment::Middle;
  data.transform = &transform;
  return label;
}

void TextEffectsManager::SetOffset(TextEffectsData& data) {
  data.AddOffset();
  if (engine::TextLabel* label = data.text.Get()) {
    engine::Transform& transform = label->GetGameObject().GetTransform();
    transform.SetRotation(transform.Rotation() * engine::Quaternion::Euler(data.rotationOffset));
  }
}

void TextEffectsManager::PreExecute(FeedbackData* data, FeedbackType feedbackType) {
  auto* record = dynamic_cast<TextEffectsData*>(data);
  if (record == nullptr) return;
  // Nothing of an earlier dispatch may be shown or removed by this one.
  record->text = nullptr;
  record->transform = nullptr;
  // Tested after the handles are cleared, so a missing template leaves the record without a label
  // instead of with an old one.
  if (record->spawnPrefab && !record->textPrefab.Exists()) return;
  engine::TextLabel* label = GetTextComponent(*record, feedbackType);
  if (label == nullptr) {
    record->transform = nullptr;
    return;
  }
  record->text = label;
  label->color = record->color;

  engine::Transform& transform = label->GetGameObject().GetTransform();
  // A copy reused from the pool keeps the scale it was parked with: start
  // from the template's so the factor does not compound.
  engine::Vector3 scale = transform.LocalScale();
  if (record->spawnPrefab) scale = record->textPrefab->GetTransform().LocalScale();
  // A template scale of 1, a factor of 3 and a canvas scale of 0.5 give 1.5. The canvas's x scale
  // serves for all three axes.
  scale = scale * record->scaleFactor;
  if (engine::Canvas* canvas = _masterCanvas.Get()) scale = scale * canvas->GetGameObject().GetTransform().LocalScale().x;
  transform.SetLocalScale(scale);

  // A blank initialText keeps what the label already says.
  if (!VeskExtensions::IsNullOrEmpty(record->initialText)) label->SetText(record->initialText);
  if (record->font.Exists()) label->SetFont(record->font.Get());
  SetOffset(*record);
  // Inactive but alive: setters still reach the label through the handle until SpawnText shows it.
  label->GetGameObject().SetActive(false);
}

void TextEffectsManager::Execute(FeedbackData* data, FeedbackType /*feedbackType*/) {
  auto* record = dynamic_cast<TextEffectsData*>(data);
  if (record == nullptr) return;
  if (record->spawnPrefab && !record->textPrefab.Exists()) return;
  if (!record->text.Exists()) return;
  // The clone fixes this dispatch's label and timings. The next PreExecute on the same record
  // overwrites its text handle, while the routine keeps the label it was started with.
  VeskCoroutiner::Start(SpawnText(std::static_pointer_cast<TextEffectsData>(record->Clone())));
}

engine::Routine TextEffectsManager::SpawnText(std::shared_ptr<TextEffectsData> data) {
  co_await engine::WaitForSecondsRealtime{data->delay};
  if (engine::TextLabel* label = data->text.Get()) {
    label->GetGameObject().SetActive(true);
    SetAnimations(*data);
  }
  // With the default duration of 1 and a 1 second fade, the text goes 2 seconds after it appeared;
  // with None as the hide kind, after 1.
  const float hide = data->hideAnimationType != TextEffectsData::AnimationType::None ? data->hideDuration : 0.0f;
  co_await engine::WaitForSecondsRealtime{data->duration + hide};
  engine::TextLabel* label = data->text.Get();
  if (label == nullptr) co_return;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  engine::GameObject& object = label->GetGameObject();
  // The tweens follow scaled time and the wait above real time, so in slow motion they may still
  // be running here. They are killed before the object they write to is destroyed.
  tweens.KillTarget(engine::TransformTweens::TargetOf(object.GetTransform()).key, false);
  tweens.KillTarget(engine::GraphicTweens::TargetOf(*label).key, false);
  if (VeskCoroutiner* host = VeskCoroutiner::Instance()) {
    host->Destroy(&object);
  } else {
    engine::Object::Destroy(&object);
  }
}

// Needs the label's final look: the present scale or alpha is read as the show tween's end value,
// then set to zero to start from. Changes made through the setters must come before this. Copies
// of a template get no tweens here.
void TextEffectsManager::SetAnimations(TextEffectsData& data) {
  if (data.spawnPrefab) return;
  engine::TextLabel* label = data.text.Get();
  if (label == nullptr) return;
  engine::Transform& transform = label->GetGameObject().GetTransform();
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  switch (data.showAnimationType) {
    case TextEffectsData::AnimationType::Scale: {
      const engine::Vector3 present = transform.LocalScale();
      transform.SetLocalScale(engine::Vector3{0.0f, 0.0f, 0.0f});
      engine::TransformTweens::Scale(tweens, transform, present, data.showDuration).SetEase(data.showEase);
      break;
    }
    case TextEffectsData::AnimationType::Fade: {
      const float present = label->color.a;
      label->color.a = 0.0f;
      engine::GraphicTweens::Fade(tweens, *label, present, data.showDuration).SetEase(data.showEase);
      break;
    }
    default:
      break;
  }
  // Runs whatever the show kind. The move is relative, so a movement of (0, 50, 0) lifts the text
  // by 50 from wherever the offsets left it. The movementDelay comes on top of the length: 0.5
  // with a duration of 1 ends at 1.5.
  engine::TransformTweens::Move(tweens, transform, data.movement, data.duration)
      .SetRelative()
      .SetDelay(data.movementDelay)
      .SetEase(data.movementEase);
  // The hide tween is created now and held back by the duration. With the defaults at normal
  // speed, the show runs from 0 to 0.3, the hide from 1 to 2.
  switch (data.hideAnimationType) {
    case TextEffectsData::AnimationType::Scale:
      engine::TransformTweens::Scale(tweens, transform, 0.0f, data.hideDuration)
          .SetDelay(data.duration)
          .SetEase(data.hideEase);
      break;
    case TextEffectsData::AnimationType::Fade:
      engine::GraphicTweens::Fade(tweens, *label, 0.0f, data.hideDuration).SetDelay(data.duration).SetEase(data.hideEase);
      break;
    default:
      break;
  }
}

}  // namespace vesk
