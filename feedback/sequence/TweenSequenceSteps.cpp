// TweenSequence: turning one step into a tween of the tweening library and
// configuring it.

#include <cctype>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyTweens.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/RenderingTweens.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformTweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "feedback/sequence/TweenSequence.h"

namespace vesk {

using engine::Tween;

namespace {

// Builds the tween for one step and then applies the step's settings to it. The Create methods
// choose a library call from the step's data, store the result in data.tween and return it. Where
// the target type selects the call, a type without a case gives an empty Tween and no log, while a
// missing or wrongly typed target goes through FailStep, which raises _stepFailed.
// SetTweenSettings works on data.tween, so it has to run after the Create method, and it reads
// isRelative, which some Create methods clear first.
bool IsBlank(const std::string& text) {
  for (const char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The text component a text-kind target type names, or null when the type
// names none.
engine::TextGraphic* TextOf(engine::Component* component, TweenSequenceData::TargetType type) {
  using TargetType = TweenSequenceData::TargetType;
  // dynamic_cast turns a null pointer into null, so an unset target needs no test of its own here
  // or below.
  if (type == TargetType::Text) return dynamic_cast<engine::Text*>(component);
  if (type == TargetType::RichText || type == TargetType::RichTextUI) {
    return dynamic_cast<engine::TextLabel*>(component);
  }
  return nullptr;
}

// TextOf returns null both for a type that is no text kind and for a component that fails the
// cast. This test tells the two apart, so that CreateTextTween can pass over the first quietly and
// report the second.
bool IsTextType(TweenSequenceData::TargetType type) {
  using TargetType = TweenSequenceData::TargetType;
  return type == TargetType::Text || type == TargetType::RichText || type == TargetType::RichTextUI;
}

}  // namespace

// A step's override comes first, then the component's own object, then the sequence's targetGO. An
// override with an empty targetGO gives null and does not fall back to the sequence's target, so
// callers have to test the result. A null data simply skips the override.
engine::GameObject* TweenSequence::GetTweenGO(const TweenSequenceData* data) const {
  if (data != nullptr && data->overrideTarget) return data->targetGO.Get();
  return targetIsSelf ? &GetGameObject() : targetGO.Get();
}

// Nothing is thrown despite the wording of the message: the flag is raised, the error is logged
// and control returns. The calling method still has to leave without using the target.
void TweenSequence::FailStep(const TweenSequenceData& data, std::string_view need) {
  _stepFailed = true;
  engine::Log::Error("InvalidCastException: " + GetGameObject().Name() + " :: Tween " + data.title + " " +
                         std::string(TweenSequenceData::NameOf(data.animationType)) + " needs a " +
                         std::string(need) + " target; the sequence is not built further",
                     this);
}

// An unset target and one of the wrong class both end in a null cast and are reported here, so
// callers only need to test for null and must not call FailStep again. The name in the log comes
// from the step's targetType and not from T.
template <class T>
T* TweenSequence::TargetAs(TweenSequenceData& data) {
  T* typed = dynamic_cast<T*>(data.target.Get());
  if (typed == nullptr) FailStep(data, TweenSequenceData::NameOf(data.targetType));
  return typed;
}

// Works from the step's object and ignores data.target and targetType. The local move, local
// rotate and scale steps, and the punches and shakes of rotation and scale, therefore run on any
// object, whatever target type the step carries.
engine::Transform* TweenSequence::TweenTransform(TweenSequenceData& data) {
  engine::GameObject* object = GetTweenGO(&data);
  if (object == nullptr) {
    FailStep(data, "target object");
    return nullptr;
  }
  return &object->GetTransform();
}

// Writes the position of the TO object into endValueV3, replacing what the step held, so that the
// tween calls afterwards need not know where the value came from.
void TweenSequence::ResolveMoveEndValue(TweenSequenceData& data) {
  // The resolved value is a point and not an offset. With a start at x 2 and a TO object at x 5
  // the tween has to end at 5; left relative, SetTweenSettings would make it end at 7.
  data.isRelative = false;
  const std::string name = GetGameObject().Name();
  engine::Transform* to = data.endValueTransform.Get();
  if (to == nullptr) {
    engine::Log::Warning(name + " :: This tween's TO target is NULL, a Vector3 of (0,0,0) will be used instead",
                         &GetGameObject());
    data.endValueV3 = engine::Vector3::zero;
    return;
  }
  if (data.targetType == TargetType::RectTransform) {
    auto* toRect = to->GetGameObject().GetComponent<engine::RectTransform>();
    if (toRect == nullptr) {
      engine::Log::Warning(
          name + " :: This tween's TO target should be a RectTransform, a Vector3 of (0,0,0) will be used instead",
          &GetGameObject());
      data.endValueV3 = engine::Vector3::zero;
      return;
    }
    // A failed cast leaves endValueV3 as it was, unlike the two cases above. The value is not
    // used, because CreateMoveTween makes the same cast next and fails the step.
    auto* rect = dynamic_cast<engine::RectTransform*>(data.target.Get());
    if (rect == nullptr) {
      engine::Log::Warning(
          name + " :: This tween's target and TO target are not of the same type. Please reassign the values",
          &GetGameObject());
      return;
    }
    // An anchored position is measured from a rect's own anchors, so the TO rect's number means
    // something else for the moving rect and has to be converted first.
    const engine::Vector2 anchored = engine::RectTransformTweens::ConvertToAnchoredPosition(*toRect, *rect);
    data.endValueV3 = engine::Vector3(anchored.x, anchored.y, 0.0f);
    return;
  }
  // This is a world position, which suits the transform and rigidbody moves; only the rect case
  // needs the conversion above.
  data.endValueV3 = to->Position();
}

Tween TweenSequence::CreateMoveTween(TweenSequenceData& data) {
  // Has to come before the switch, whose calls copy endValueV3 into their arguments. The TO object
  // is sampled once, so moving it later does not change where this tween ends until the step is
  // built again.
  if (data.useTargetAsV3) ResolveMoveEndValue(data);
  engine::TweenManager& m = Tweens();
  const bool snap = data.optionalBool0;
  switch (data.targetType) {
    case TargetType::RectTransform:
      if (auto* rect = TargetAs<engine::RectTransform>(data)) {
        data.tween = engine::RectTransformTweens::AnchorPos3D(m, *rect, data.endValueV3, data.duration, snap);
      }
      break;
    case TargetType::Rigidbody:
      if (auto* body = TargetAs<engine::Rigidbody>(data)) {
        data.tween = engine::RigidbodyTweens::Move(m, *body, data.endValueV3, data.duration, snap);
      }
      break;
    case TargetType::Rigidbody2D:
      if (auto* body = TargetAs<engine::Rigidbody>(data)) {
        // The 2D case casts to the same Rigidbody class and drops z: an end value of (3, 4, 5)
        // moves the body to (3, 4).
        data.tween = engine::RigidbodyTweens::Move2D(m, *body, engine::Vector2(data.endValueV3.x, data.endValueV3.y),
                                                     data.duration, snap);
      }
      break;
    case TargetType::Transform:
      // Any component names its object's transform (a rect stands beside it).
      if (auto* component = TargetAs<engine::Component>(data)) {
        data.tween = engine::TransformTweens::Move(m, component->GetTransform(), data.endValueV3, data.duration, snap);
      }
      break;
    default:
      return Tween();
  }
  return data.tween;
}

// endValueV3 is used as a local position. useTargetAsV3 is not looked at, so a TO object has no
// effect on this kind.
Tween TweenSequence::CreateLocalMoveTween(TweenSequenceData& data) {
  engine::Transform* transform = TweenTransform(data);
  if (transform == nullptr) return Tween();
  data.tween = engine::TransformTweens::LocalMove(Tweens(), *transform, data.endValueV3, data.duration,
                                                  data.optionalBool0);
  return data.tween;
}

Tween TweenSequence::CreateRotateTween(TweenSequenceData& data) {
  engine::TweenManager& m = Tweens();
  switch (data.targetType) {
    case TargetType::Rigidbody:
      if (auto* body = TargetAs<engine::Rigidbody>(data)) {
        data.tween =
            engine::RigidbodyTweens::Rotate(m, *body, data.endValueV3, data.duration, data.optionalRotationMode);
      }
      break;
    case TargetType::Rigidbody2D:
      if (auto* body = TargetAs<engine::Rigidbody>(data)) {
        // A 2D body turns about one axis, so its end comes from endValueFloat; endValueV3 and the
        // rotation mode play no part.
        data.tween = engine::RigidbodyTweens::Rotate2D(m, *body, data.endValueFloat, data.duration);
      }
      break;
    case TargetType::Transform:
      if (auto* component = TargetAs<engine::Component>(data)) {
        data.tween = engine::TransformTweens::Rotate(m, component->GetTransform(), data.endValueV3, data.duration,
                                                     data.optionalRotationMode);
      }
      break;
    default:
      return Tween();
  }
  return data.tween;
}

Tween TweenSequence::CreateLocalRotateTween(TweenSequenceData& data) {
  engine::Transform* transform = TweenTransform(data);
  if (transform == nullptr) return Tween();
  data.tween = engine::TransformTweens::LocalRotate(Tweens(), *transform, data.endValueV3, data.duration,
                                                    data.optionalRotationMode);
  return data.tween;
}

Tween TweenSequence::CreateScaleTween(TweenSequenceData& data) {
  engine::Transform* transform = TweenTransform(data);
  if (transform == nullptr) return Tween();
  // optionalBool0 selects the single number in endValueFloat over the vector in endValueV3. In the
  // move steps the same field means snapping, so its meaning has to be read together with the
  // animation type.
  data.tween = data.optionalBool0
                   ? engine::TransformTweens::Scale(Tweens(), *transform, data.endValueFloat, data.duration)
                   : engine::TransformTweens::Scale(Tweens(), *transform, data.endValueV3, data.duration);
  return data.tween;
}

Tween TweenSequence::CreateColorTween(TweenSequenceData& data) {
  // The end colour is absolute. Clearing the flag in the step itself keeps SetTweenSettings from
  // adding it to the current colour.
  data.isRelative = false;
  engine::TweenManager& m = Tweens();
  const engine::Color& end = data.endValueColor;
  switch (data.targetType) {
    case TargetType::Image:
      // The cast asks for the wider Graphic class, so any graphic in data.target is accepted for
      // this target type.
      if (auto* graphic = TargetAs<engine::Graphic>(data)) {
        data.tween = engine::GraphicTweens::Color(m, *graphic, end, data.duration);
      }
      break;
    case TargetType::Light:
      if (auto* light = TargetAs<engine::Light>(data)) {
        data.tween = engine::RenderingTweens::LightColor(m, *light, end, data.duration);
      }
      break;
    case TargetType::Renderer:
      if (auto* renderer = TargetAs<engine::Renderer>(data)) {
        // Chooses between the same two materials as WorkingMaterial, so that a colour tweened in
        // the editor or in play is the one that capture and restore deal with.
        engine::Material* material =
            IsApplicationPlaying() ? renderer->GetMaterial() : renderer->SharedMaterial();
        if (material == nullptr) return Tween();  // nothing to colour
        // An empty string counts as blank too, because the loop in IsBlank then finds nothing to
        // reject. In both cases the material's main colour is animated; otherwise the string is
        // passed on as the property name, untrimmed.
        data.tween = IsBlank(data.optionalString)
                         ? engine::RenderingTweens::MaterialColor(m, *material, end, data.duration)
                         : engine::RenderingTweens::MaterialColor(m, *material, end, data.optionalString,
                                                                  data.duration);
      }
      break;
    case TargetType::SpriteRenderer:
      if (auto* sprite = TargetAs<engine::SpriteRenderer>(data)) {
        data.tween = engine::RenderingTweens::SpriteColor(m, *sprite, end, data.duration);
      }
      break;
    case TargetType::Text:
    case TargetType::RichText:
    case TargetType::RichTextUI:
      // Three target types map to two component classes, so the cast goes through TextOf rather
      // than TargetAs, and the failure has to be reported by hand in the else branch.
      if (engine::TextGraphic* label = TextOf(data.target.Get(), data.targetType)) {
        data.tween = engine::GraphicTweens::Color(m, *label, end, data.duration);
      } else {
        FailStep(data, TweenSequenceData::NameOf(data.targetType));
      }
      break;
    default:
      return Tween();
  }
  return data.tween;
}

Tween TweenSequence::CreateFadeTween(TweenSequenceData& data) {
  // endValueFloat is the value to arrive at and not a change to it, so the relative flag is
  // cleared as for colours.
  data.isRelative = false;
  engine::TweenManager& m = Tweens();
  const float end = data.endValueFloat;
  switch (data.targetType) {
    case TargetType::CanvasGroup:
      if (auto* group = TargetAs<engine::CanvasGroup>(data)) {
        data.tween = engine::CanvasGroupTweens::Fade(m, *group, end, data.duration);
      }
      break;
    case TargetType::Image:
      if (auto* graphic = TargetAs<engine::Graphic>(data)) {
        data.tween = engine::GraphicTweens::Fade(m, *graphic, end, data.duration);
      }
      break;
    case TargetType::SpriteRenderer:
      if (auto* sprite = TargetAs<engine::SpriteRenderer>(data)) {
        data.tween = engine::RenderingTweens::SpriteAlpha(m, *sprite, end, data.duration);
      }
      break;
    case TargetType::Text:
    case TargetType::RichText:
    case TargetType::RichTextUI:
      if (engine::TextGraphic* label = TextOf(data.target.Get(), data.targetType)) {
        data.tween = engine::GraphicTweens::Fade(m, *label, end, data.duration);
      } else {
        FailStep(data, TweenSequenceData::NameOf(data.targetType));
      }
      break;
    case TargetType::Light:
      if (auto* light = TargetAs<engine::Light>(data)) {
        // A light has no alpha, so its intensity is animated and endValueFloat is not bound to the
        // range 0 to 1.
        data.tween = engine::RenderingTweens::LightIntensity(m, *light, end, data.duration);
      }
      break;
    case TargetType::Renderer:
      if (auto* renderer = TargetAs<engine::Renderer>(data)) {
        engine::Material* material = renderer->GetMaterial();
        // A renderer without a material is not treated as a failure: the step yields an empty
        // tween and _stepFailed stays as it was.
        if (material == nullptr) return Tween();
        data.tween = engine::RenderingTweens::MaterialAlpha(m, *material, end, data.duration);
      }
      break;
    default:
      return Tween();
  }
  return data.tween;
}

Tween TweenSequence::CreateTextTween(TweenSequenceData& data) {
  if (!IsTextType(data.targetType)) return Tween();
  engine::TextGraphic* label = TextOf(data.target.Get(), data.targetType);
  if (label == nullptr) {
    FailStep(data, TweenSequenceData::NameOf(data.targetType));
    return Tween();
  }
  // optionalString accompanies the scramble mode here, while a Color step uses the same field for
  // a material property name.
  data.tween = engine::GraphicTweens::Text(Tweens(), *label, data.endValueString, data.duration, data.optionalBool0,
                                           data.optionalScrambleMode, data.optionalString);
  return data.tween;
}

Tween TweenSequence::CreatePunchPositionTween(TweenSequenceData& data) {
  engine::TweenManager& m = Tweens();
  switch (data.targetType) {
    case TargetType::RectTransform:
      if (auto* rect = TargetAs<engine::RectTransform>(data)) {
        // The handle is copied into both lambdas, which can run long after this method has
        // returned. They test it on each call, so once the rect is gone the getter gives zero and
        // the setter does nothing; a captured raw pointer would dangle.
        engine::Handle<engine::RectTransform> h(rect);
        // Built from a getter and a setter so that it drives the anchored position. The vector
        // keeps x and y only: a punch of (10, 5, 3) becomes (10, 5, 0) and leaves the rect's depth
        // alone. Snapping is not an argument of this call and is set on the returned tween.
        data.tween = m.Punch(
                          engine::RectTransformTweens::TargetOf(*rect),
                          [h] { return h ? h->AnchoredPosition3D() : engine::Vector3::zero; },
                          [h](const engine::Vector3& v) {
                            if (h) h->SetAnchoredPosition3D(v);
                          },
                          engine::Vector3(data.endValueV3.x, data.endValueV3.y, 0.0f), data.duration,
                          data.optionalInt0, data.optionalFloat0)
                         .SetSnapping(data.optionalBool0);
      }
      break;
    case TargetType::Transform:
      if (auto* component = TargetAs<engine::Component>(data)) {
        data.tween = engine::TransformTweens::PunchPosition(m, component->GetTransform(), data.endValueV3,
                                                            data.duration, data.optionalInt0, data.optionalFloat0,
                                                            data.optionalBool0);
      }
      break;
    default:
      return Tween();
  }
  return data.tween;
}

// endValueV3 is the size of the punch and not a rotation to end at.
Tween TweenSequence::CreatePunchRotationTween(TweenSequenceData& data) {
  engine::Transform* transform = TweenTransform(data);
  if (transform == nullptr) return Tween();
  data.tween = engine::TransformTweens::PunchRotation(Tweens(), *transform, data.endValueV3, data.duration,
                                                      data.optionalInt0, data.optionalFloat0);
  return data.tween;
}

Tween TweenSequence::CreatePunchScaleTween(TweenSequenceData& data) {
  engine::Transform* transform = TweenTransform(data);
  if (transform == nullptr) return Tween();
  data.tween = engine::TransformTweens::PunchScale(Tweens(), *transform, data.endValueV3, data.duration,
                                                   data.optionalInt0, data.optionalFloat0);
  return data.tween;
}

Tween TweenSequence::CreateShakePositionTween(TweenSequenceData& data) {
  engine::TweenManager& m = Tweens();
  switch (data.targetType) {
    case TargetType::RectTransform:
      if (auto* rect = TargetAs<engine::RectTransform>(data)) {
        engine::Handle<engine::RectTransform> h(rect);
        // The duration comes before the vector here, the reverse of the order in Punch. The
        // closing true is a constant in all four shake calls of these methods, so a step cannot
        // change it. Depth is zeroed as in the punch on a rect.
        data.tween = m.Shake(
                          engine::RectTransformTweens::TargetOf(*rect),
                          [h] { return h ? h->AnchoredPosition3D() : engine::Vector3::zero; },
                          [h](const engine::Vector3& v) {
                            if (h) h->SetAnchoredPosition3D(v);
                          },
                          data.duration, engine::Vector3(data.endValueV3.x, data.endValueV3.y, 0.0f),
                          data.optionalInt0, data.optionalFloat0, true)
                         .SetSnapping(data.optionalBool0);
      }
      break;
    case TargetType::Transform:
      if (auto* component = TargetAs<engine::Component>(data)) {
        // This helper takes snapping as an argument, so the constant true follows it and
        // SetSnapping is not needed.
        data.tween = engine::TransformTweens::ShakePosition(m, component->GetTransform(), data.duration,
                                                            data.endValueV3, data.optionalInt0, data.optionalFloat0,
                                                            data.optionalBool0, true);
      }
      break;
    default:
      return Tween();
  }
  return data.tween;
}

// Like the other shakes it reads endValueV3 as a strength per axis, and it takes the step's
// object, not its target component.
Tween TweenSequence::CreateShakeRotationTween(TweenSequenceData& data) {
  engine::Transform* transform = TweenTransform(data);
  if (transform == nullptr) return Tween();
  data.tween = engine::TransformTweens::ShakeRotation(Tweens(), *transform, data.duration, data.endValueV3,
                                                      data.optionalInt0, data.optionalFloat0, true);
  return data.tween;
}

Tween TweenSequence::CreateShakeScaleTween(TweenSequenceData& data) {
  engine::Transform* transform = TweenTransform(data);
  if (transform == nullptr) return Tween();
  data.tween = engine::TransformTweens::ShakeScale(Tweens(), *transform, data.duration, data.endValueV3,
                                                   data.optionalInt0, data.optionalFloat0, true);
  return data.tween;
}

// The camera steps take the step's target as a camera whatever its target type.
Tween TweenSequence::CreateCameraAspectTween(TweenSequenceData& data) {
  // The camera comes from data.target, whereas capture and restore look for a Camera on the object
  // from GetTweenGO. Both have to name the same object for a reset to reach the camera animated
  // here.
  auto* camera = TargetAs<engine::Camera>(data);
  if (camera == nullptr) return Tween();
  data.tween = engine::RenderingTweens::CameraAspect(Tweens(), *camera, data.endValueFloat, data.duration);
  return data.tween;
}

// isRelative is left as the step has it, unlike in CreateColorTween, and reaches SetTweenSettings
// unchanged.
Tween TweenSequence::CreateCameraBackgroundColorTween(TweenSequenceData& data) {
  auto* camera = TargetAs<engine::Camera>(data);
  if (camera == nullptr) return Tween();
  data.tween =
      engine::RenderingTweens::CameraBackgroundColor(Tweens(), *camera, data.endValueColor, data.duration);
  return data.tween;
}

Tween TweenSequence::CreateCameraFieldOfViewTween(TweenSequenceData& data) {
  auto* camera = TargetAs<engine::Camera>(data);
  if (camera == nullptr) return Tween();
  data.tween = engine::RenderingTweens::CameraFieldOfView(Tweens(), *camera, data.endValueFloat, data.duration);
  return data.tween;
}

Tween TweenSequence::CreateCameraOrthoSizeTween(TweenSequenceData& data) {
  auto* camera = TargetAs<engine::Camera>(data);
  if (camera == nullptr) return Tween();
  data.tween = engine::RenderingTweens::CameraOrthoSize(Tweens(), *camera, data.endValueFloat, data.duration);
  return data.tween;
}

// endValueRect is read in pixels here, while CreateCameraRectTween reads the same field as a
// viewport rectangle, so changing a step from one kind to the other calls for new numbers.
Tween TweenSequence::CreateCameraPixelRectTween(TweenSequenceData& data) {
  auto* camera = TargetAs<engine::Camera>(data);
  if (camera == nullptr) return Tween();
  data.tween = engine::RenderingTweens::CameraPixelRect(Tweens(), *camera, data.endValueRect, data.duration);
  return data.tween;
}

Tween TweenSequence::CreateCameraRectTween(TweenSequenceData& data) {
  auto* camera = TargetAs<engine::Camera>(data);
  if (camera == nullptr) return Tween();
  data.tween = engine::RenderingTweens::CameraRect(Tweens(), *camera, data.endValueRect, data.duration);
  return data.tween;
}

Tween TweenSequence::CreateUIWidthHeightTween(TweenSequenceData& data) {
  auto* rect = TargetAs<engine::RectTransform>(data);
  if (rect == nullptr) return Tween();
  // optionalBool0 asks for equal sides: with endValueFloat at 200 the size becomes (200, 200),
  // otherwise endValueV2 is used as it is.
  const engine::Vector2 end =
      data.optionalBool0 ? engine::Vector2(data.endValueFloat, data.endValueFloat) : data.endValueV2;
  data.tween = engine::RectTransformTweens::SizeDelta(Tweens(), *rect, end, data.duration, false);
  return data.tween;
}

void TweenSequence::SetTweenSettings(TweenSequenceData& data) {
  // Nothing is assigned back to data.tween, so the settings below rely on Tween acting as a handle
  // to the tween itself.
  Tween t = data.tween;
  // Steps that produced no tween leave here, before their targetGO is rewritten below.
  if (!t.IsActive()) return;
  // From makes the end value the start and takes the relative flag itself, hence the two branches.
  // With the target at x 2 and an end value of 5, it runs from 5 to 2, or from 7 to 2 when
  // relative.
  if (data.isFrom) {
    t.From(data.isRelative);
  } else {
    t.SetRelative(data.isRelative);
  }

  // Chooses the object the tween is registered under, which need not be the one it animates: with
  // a separate targetGO and tweenTargetIsTargetGO off, it is this component's own object. A step's
  // override wins over both.
  engine::GameObject* registration =
      (!targetIsSelf && tweenTargetIsTargetGO) ? targetGO.Get() : &GetGameObject();
  if (data.overrideTarget) registration = data.targetGO.Get();
  // This does not redirect the step, since GetTweenGO reads the step's targetGO only under
  // overrideTarget, and in that case the value written is the one already there.
  data.targetGO = registration;
  if (registration != nullptr) t.SetTarget(engine::TweenTarget::Of(*registration));

  // With auto-kill off, a finished tween stays alive and can be rewound or played again, so it has
  // to be killed explicitly when it is no longer wanted.
  t.SetDelay(data.delay).SetLoops(data.loops, data.loopType).SetAutoKill(false);

  const engine::EaseKind ease = data.easeType;
  // A custom ease has to be caught first because its shape lies in the step's curve and not in the
  // enum value. The families after it receive only the parameters they use: overshoot for back,
  // amplitude and period for elastic, overshoot and period for flash. An amplitude on any other
  // ease has no effect.
  if (ease == engine::EaseKind::INTERNAL_Custom) {
    t.SetEase(data.easeCurve);
  } else if (IsBackEase(ease)) {
    t.SetEase(ease, data.overshoot);
  } else if (IsElasticEase(ease)) {
    t.SetEase(ease, data.amplitude, data.period);
  } else if (IsFlashEase(ease)) {
    t.SetEase(ease, data.overshoot, data.period);
  } else {
    t.SetEase(ease);
  }
  // The flag belongs to the whole sequence, so its steps agree on whether they keep running while
  // the time scale is zero.
  if (isTimeScaleIndependent) t.SetUpdate(true);
}

}  // namespace vesk
