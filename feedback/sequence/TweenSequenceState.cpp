// TweenSequence: capturing the initial values of the steps' targets and
// writing them back.

#include <cctype>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "feedback/sequence/TweenSequence.h"

namespace vesk {

namespace {

// Captures the state of the object behind each step into that step's own initialState record, and
// writes it back on request. Save runs through the steps once, guarded by _hasSaved, and SaveState
// reads whatever sources it finds on the object from GetTweenGO, regardless of what the step
// animates. RestoreState is selective: the kind tests defined here decide which captured fields go
// back, so a move step leaves colours and text alone. A restore does nothing until Save has run.
// Both directions choose the material and the colour property by the same two helpers,
// WorkingMaterial and FirstColorProperty.
bool IsPositionKind(TweenSequenceData::AnimationType type) {
  using A = TweenSequenceData::AnimationType;
  return type == A::Move || type == A::LocalMove || type == A::PunchPosition || type == A::ShakePosition;
}
bool IsRotationKind(TweenSequenceData::AnimationType type) {
  using A = TweenSequenceData::AnimationType;
  return type == A::Rotate || type == A::LocalRotate || type == A::PunchRotation || type == A::ShakeRotation;
}
bool IsScaleKind(TweenSequenceData::AnimationType type) {
  using A = TweenSequenceData::AnimationType;
  return type == A::Scale || type == A::PunchScale || type == A::ShakeScale;
}
bool IsCameraKind(TweenSequenceData::AnimationType type) {
  using A = TweenSequenceData::AnimationType;
  // A range test that relies on the order of the enum: camera kinds have to be declared from
  // CameraAspect to CameraRect without a gap. A kind of another sort placed between them would be
  // taken for a camera step and get its camera values rewritten.
  return type >= A::CameraAspect && type <= A::CameraRect;
}

// The renderer's material the component works on: the object's own instance
// while the application plays, the shared material in the editor.
engine::Material* WorkingMaterial(engine::Renderer& renderer) {
  return engine::Application::Current().IsPlaying() ? renderer.GetMaterial() : renderer.SharedMaterial();
}

}  // namespace

bool TweenSequence::IsTweeningPosition(const TweenSequenceData& data) { return IsPositionKind(data.animationType); }
bool TweenSequence::IsTweeningRotation(const TweenSequenceData& data) { return IsRotationKind(data.animationType); }
bool TweenSequence::IsTweeningScale(const TweenSequenceData& data) { return IsScaleKind(data.animationType); }
bool TweenSequence::IsTweeningRectTransform(const TweenSequenceData& data) {
  // A move step on a rect counts as a position step and not as this one; only the size kind gives
  // true.
  return data.animationType == AnimationType::UIWidthHeight;
}
bool TweenSequence::IsTweeningColor(const TweenSequenceData& data) {
  // A fade counts as a colour step because alpha is part of the colour that RestoreState writes
  // back.
  return data.animationType == AnimationType::Color || data.animationType == AnimationType::Fade;
}
bool TweenSequence::IsTweeningText(const TweenSequenceData& data) {
  return data.animationType == AnimationType::Text;
}
bool TweenSequence::IsTweeningCamera(const TweenSequenceData& data) { return IsCameraKind(data.animationType); }

// Searches the whole sequence, so the answer does not depend on the step being saved or restored.
// Steps of other kinds and Color steps with a blank optionalString are passed over: for Fade "A",
// Color "  ", Color "B" the result is "B". The string is returned untrimmed, and an empty result
// means that no property is named.
std::string TweenSequence::FirstColorProperty() const {
  for (const TweenSequenceData& step : tweens) {
    if (step.animationType != AnimationType::Color) continue;
    for (const char c : step.optionalString) {
      // The cast is needed because isspace is undefined for negative values, which a plain char
      // can hold for non-ASCII bytes.
      if (!std::isspace(static_cast<unsigned char>(c))) return step.optionalString;
    }
  }
  return {};
}

void TweenSequence::Save() {
  // Capturing a second time, after tweens have moved the targets, would replace the starting
  // values with animated ones, so later calls do nothing.
  if (_hasSaved) return;
  for (TweenSequenceData& step : tweens) SaveState(step);
  _hasSaved = true;
}

void TweenSequence::SaveState(TweenSequenceData& data) {
  engine::GameObject* object = GetTweenGO(&data);
  if (object == nullptr) return;
  TweenSequenceInitialState& state = data.initialState;
  engine::Transform& transform = object->GetTransform();
  state.initialPosition = transform.LocalPosition();
  state.initialRotation = transform.LocalRotation();
  state.initialScale = transform.LocalScale();

  if (auto* rect = object->GetComponent<engine::RectTransform>()) {
    const engine::Vector2 anchored = rect->AnchoredPosition();
    state.initialAnchoredPosition = engine::Vector3(anchored.x, anchored.y, 0.0f);
    state.initialSizeDelta = rect->SizeDelta();
  }
  if (auto* renderer = object->GetComponent<engine::Renderer>()) {
    if (engine::Material* material = WorkingMaterial(*renderer)) {
      state.initialColor = material->GetMainColor();
      // There is one colour slot per step, so a named property's colour takes the place of the
      // main colour just read.
      const std::string property = FirstColorProperty();
      if (!property.empty()) state.initialColor = material->GetColor(property);
    }
  }
  // Each colour source found overwrites the previous one.
  if (auto* light = object->GetComponent<engine::Light>()) state.initialColor = light->GetColor();
  if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) state.initialColor = sprite->GetColor();
  if (auto* image = object->GetComponent<engine::Image>()) state.initialColor = image->color;
  if (auto* text = object->GetComponent<engine::Text>()) state.initialColor = text->color;
  if (auto* label = object->GetComponent<engine::TextLabel>()) state.initialColor = label->color;

  // The group's alpha has a field of its own, since a canvas group offers no colour to keep it in.
  if (auto* group = object->GetComponent<engine::CanvasGroup>()) state.initialFadeValue = group->Alpha();

  if (auto* text = object->GetComponent<engine::Text>()) state.initialText = text->GetText();
  // With both text components on one object, the label's string is the one kept, because it is
  // read last.
  if (auto* label = object->GetComponent<engine::TextLabel>()) state.initialText = label->GetText();

  if (auto* camera = object->GetComponent<engine::Camera>()) {
    state.initialAspect = camera->Aspect();
    state.initialBackgroundColor = camera->BackgroundColor();
    state.initialFOV = camera->FieldOfView();
    state.initialOrthographicSize = camera->OrthographicSize();
    state.initialPixelRect = camera->PixelRect();
    state.initialRect = camera->GetRect();
  }
}

void TweenSequence::Restore() {
  // Steps that share an object captured it in the same pass of Save, before any build, so the
  // order of the writes here does not matter.
  for (TweenSequenceData& step : tweens) RestoreState(step);
}

void TweenSequence::RestoreState(TweenSequenceData& data) {
  // Before the first capture the records hold defaults, and writing those would turn a target's
  // colour transparent black or empty its text.
  if (!_hasSaved) return;
  engine::GameObject* object = GetTweenGO(&data);
  if (object == nullptr) return;
  const TweenSequenceInitialState& state = data.initialState;
  const AnimationType kind = data.animationType;
  engine::Transform& transform = object->GetTransform();

  if (IsPositionKind(kind)) transform.SetLocalPosition(state.initialPosition);
  if (IsRotationKind(kind)) transform.SetLocalRotation(state.initialRotation);
  if (IsScaleKind(kind)) transform.SetLocalScale(state.initialScale);

  if (auto* rect = object->GetComponent<engine::RectTransform>()) {
    if (IsPositionKind(kind)) {
      // The local position has already been written above for the same step, so on a rect the
      // anchored position is the later of the two writes.
      rect->SetAnchoredPosition(engine::Vector2(state.initialAnchoredPosition.x, state.initialAnchoredPosition.y));
    }
    if (kind == AnimationType::UIWidthHeight) rect->SetSizeDelta(state.initialSizeDelta);
  }

  if (kind == AnimationType::Color || kind == AnimationType::Fade) {
    if (auto* renderer = object->GetComponent<engine::Renderer>()) {
      if (engine::Material* material = WorkingMaterial(*renderer)) {
        material->SetMainColor(state.initialColor);
        const std::string property = FirstColorProperty();
        if (!property.empty()) material->SetColor(property, state.initialColor);
      }
    }
    // Every colour source gets the one captured colour (the last found).
    for (auto* light : object->GetComponents<engine::Light>()) light->SetColor(state.initialColor);
    for (auto* sprite : object->GetComponents<engine::SpriteRenderer>()) sprite->SetColor(state.initialColor);
    for (auto* image : object->GetComponents<engine::Image>()) image->color = state.initialColor;
    for (auto* text : object->GetComponents<engine::Text>()) text->color = state.initialColor;
    for (auto* label : object->GetComponents<engine::TextLabel>()) label->color = state.initialColor;
    // Reached for Color steps as well as Fade steps, so a colour step on an object with a canvas
    // group also resets the group's alpha.
    if (auto* group = object->GetComponent<engine::CanvasGroup>()) group->SetAlpha(state.initialFadeValue);
  }

  if (kind == AnimationType::Text) {
    for (auto* text : object->GetComponents<engine::Text>()) text->SetText(state.initialText);
    for (auto* label : object->GetComponents<engine::TextLabel>()) label->SetText(state.initialText);
  }

  if (IsCameraKind(kind)) {
    if (auto* camera = object->GetComponent<engine::Camera>()) {
      // Any camera step puts back all six captured values: resetting an aspect step also resets
      // the field of view and the background colour.
      camera->SetAspect(state.initialAspect);
      camera->SetBackgroundColor(state.initialBackgroundColor);
      camera->SetFieldOfView(state.initialFOV);
      camera->SetOrthographicSize(state.initialOrthographicSize);
      camera->SetPixelRect(state.initialPixelRect);
      camera->SetRect(state.initialRect);
    }
  }
}

}  // namespace vesk
