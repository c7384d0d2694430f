#pragma once
// One authored step of a TweenSequence: what it animates (animationType) on
// which kind of component (targetType), its timing, ease and loops, its end
// values and the options whose meaning depends on the animation type. The
// component's list owns its steps; `tween` is only a handle to the step's
// tween, which the tweening library owns (nested in the component's
// sequence). Plain record, loaded from designer data through its field list;
// main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopKind.h"
#include "engine/tween/RotateKind.h"
#include "engine/tween/ScrambleKind.h"
#include "engine/tween/Tween.h"
#include "feedback/sequence/TweenSequenceInitialState.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace vesk {

struct TweenSequenceData {
  // What a step animates (TweenSequence::AnimationType).
  enum class AnimationType : std::int32_t {
    None = 0,
    Move = 1,
    LocalMove = 2,
    Rotate = 3,
    LocalRotate = 4,
    Scale = 5,
    Color = 6,
    Fade = 7,
    Text = 8,
    PunchPosition = 9,
    PunchRotation = 10,
    PunchScale = 11,
    ShakePosition = 12,
    ShakeRotation = 13,
    ShakeScale = 14,
    CameraAspect = 15,
    CameraBackgroundColor = 16,
    CameraFieldOfView = 17,
    CameraOrthoSize = 18,
    CameraPixelRect = 19,
    CameraRect = 20,
    UIWidthHeight = 21,
  };

  // The kind of component a step drives (TweenSequence::TargetType). Image is
  // any UI graphic; Renderer a renderer other than a sprite renderer, through
  // its material; Text the plain UI text; RichText and RichTextUI the text
  // renderer's label (the engine has one text-renderer component, TextLabel,
  // which serves both); Rigidbody2D a rigid body moving in the XY plane.
  // KitSprite and KitTextMesh belong to a toolkit the game does not contain:
  // no step builds a tween for them.
  enum class TargetType : std::int32_t {
    Unset = 0,
    Camera = 1,
    CanvasGroup = 2,
    Image = 3,
    Light = 4,
    RectTransform = 5,
    Renderer = 6,
    SpriteRenderer = 7,
    Rigidbody = 8,
    Rigidbody2D = 9,
    Text = 10,
    Transform = 11,
    KitSprite = 12,
    KitTextMesh = 13,
    RichText = 14,
    RichTextUI = 15,
  };

  // Defaults of new steps.
  static constexpr float OvershootDefault = engine::Ease::DefaultOvershoot;
  static constexpr float AmplitudeDefault = engine::Ease::DefaultAmplitude;
  static constexpr float PeriodDefault = engine::Ease::DefaultPeriod;

  std::string title;  // the step's name, used in warnings
  float delay = 0.0f;     // seconds inside the sequence
  float duration = 1.0f;  // seconds
  engine::EaseKind easeType = engine::EaseKind::OutQuad;
  float overshoot = OvershootDefault;
  float amplitude = AmplitudeDefault;
  float period = PeriodDefault;
  // Used with EaseKind::INTERNAL_Custom. Not in the field list (the field
  // lists have no curve kind): designer data keeps the default line.
  engine::AnimationCurve easeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::LoopKind loopType = engine::LoopKind::Restart;
  int loops = 1;
  bool isRelative = false;
  bool isFrom = false;
  bool isActive = true;
  bool isVisible = true;  // editor fold-out; not read
  bool isValid = false;   // set by the editor when the step's target resolves
  bool isLinked = false;  // starts together with the previous step
  bool overrideTarget = false;
  engine::Handle<engine::Component> target;     // the component the step drives
  engine::Handle<engine::GameObject> targetGO;  // the step's object with overrideTarget
  AnimationType animationType = AnimationType::None;
  TargetType targetType = TargetType::Unset;
  TargetType forcedTargetType = TargetType::Unset;  // replaces targetType at build time when set
  bool useTargetAsV3 = false;  // a Move step ends at endValueTransform
  float endValueFloat = 0.0f;
  engine::Vector3 endValueV3;
  engine::Vector2 endValueV2;
  engine::Color endValueColor = engine::Color::white;
  std::string endValueString;
  // Not in the field list (no rectangle kind): set by code.
  engine::Rect endValueRect;
  engine::Handle<engine::Transform> endValueTransform;
  bool optionalBool0 = false;
  float optionalFloat0 = 0.0f;
  int optionalInt0 = 0;
  engine::RotateKind optionalRotationMode = engine::RotateKind::Fast;
  engine::ScrambleKind optionalScrambleMode = engine::ScrambleKind::None;
  std::string optionalString;
  // The step's built tween; none before the build.
  engine::Tween tween;
  // Captured values of the step's target; new for every step, never copied.
  TweenSequenceInitialState initialState;

  TweenSequenceData() = default;
  // Copies every field of `other` except initialState, which starts new.
  TweenSequenceData(const TweenSequenceData& other);
  TweenSequenceData& operator=(const TweenSequenceData& other);
  TweenSequenceData(TweenSequenceData&&) = default;
  TweenSequenceData& operator=(TweenSequenceData&&) = default;

  static void DeclareFields(engine::FieldListBuilder& f);

  static std::string_view NameOf(AnimationType type);
  static std::string_view NameOf(TargetType type);
};

}  // namespace vesk
