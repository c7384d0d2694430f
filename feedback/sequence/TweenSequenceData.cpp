/*
 * Gives a sequence step its copy behaviour, the name table its designer data is loaded through,
 * and readable names for its two enumerations. Copy construction goes through copy assignment, so
 * one list of members decides what a duplicate receives: the settings and the tween handle, but a
 * blank capture of initial values. The name table is a separate and shorter list, because a few
 * members are set only by code or at build time. A new member therefore has to be considered for
 * both lists. The name lookups depend on nothing but their argument.
 */
#include "feedback/sequence/TweenSequenceData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace vesk {

// Members first take their defaults from the header, then the assignment overwrites them, so a
// member left out of the assignment would hold its default in the copy. Moving a step is
// different: the header defaults the moves, which carry initialState along.
TweenSequenceData::TweenSequenceData(const TweenSequenceData& other) { *this = other; }

// Copies member by member by hand. A member missing here would silently keep the destination's old
// value when one existing step is assigned to another.
TweenSequenceData& TweenSequenceData::operator=(const TweenSequenceData& other) {
  // Needed for more than speed: without it, assigning a step to itself would reach the last
  // statement and wipe its own captured values.
  if (this == &other) return *this;
  title = other.title;
  delay = other.delay;
  duration = other.duration;
  easeType = other.easeType;
  overshoot = other.overshoot;
  amplitude = other.amplitude;
  period = other.period;
  easeCurve = other.easeCurve;
  loopType = other.loopType;
  loops = other.loops;
  isRelative = other.isRelative;
  isFrom = other.isFrom;
  isActive = other.isActive;
  isVisible = other.isVisible;
  isValid = other.isValid;
  isLinked = other.isLinked;
  overrideTarget = other.overrideTarget;
  // Handles are copied, not what they refer to, so the duplicate drives the same component and
  // names the same object as the source until it is given others.
  target = other.target;
  targetGO = other.targetGO;
  animationType = other.animationType;
  targetType = other.targetType;
  forcedTargetType = other.forcedTargetType;
  useTargetAsV3 = other.useTargetAsV3;
  endValueFloat = other.endValueFloat;
  endValueV3 = other.endValueV3;
  endValueV2 = other.endValueV2;
  endValueColor = other.endValueColor;
  endValueString = other.endValueString;
  endValueRect = other.endValueRect;
  endValueTransform = other.endValueTransform;
  optionalBool0 = other.optionalBool0;
  optionalFloat0 = other.optionalFloat0;
  optionalInt0 = other.optionalInt0;
  optionalRotationMode = other.optionalRotationMode;
  optionalScrambleMode = other.optionalScrambleMode;
  optionalString = other.optionalString;
  // Both steps now refer to the same library-owned tween; copying makes no second one. A change
  // made through either handle affects that shared tween.
  tween = other.tween;
  // This also discards whatever the destination had captured before. Those values belonged to its
  // previous target and would be wrong for the one just copied in.
  initialState = TweenSequenceInitialState{};
  return *this;
}

// The strings are the names used by the data and are independent of the member names. Renaming a
// member needs no change to its string, while changing a string changes the name the data must
// use. A member not listed keeps its header default in a loaded step.
void TweenSequenceData::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("title", &TweenSequenceData::title);
  f.Add("delay", &TweenSequenceData::delay);
  f.Add("duration", &TweenSequenceData::duration);
  f.Add("easeType", &TweenSequenceData::easeType);
  f.Add("overshoot", &TweenSequenceData::overshoot);
  f.Add("amplitude", &TweenSequenceData::amplitude);
  f.Add("period", &TweenSequenceData::period);
  f.Add("loopType", &TweenSequenceData::loopType);
  f.Add("loops", &TweenSequenceData::loops);
  f.Add("isRelative", &TweenSequenceData::isRelative);
  f.Add("isFrom", &TweenSequenceData::isFrom);
  f.Add("isActive", &TweenSequenceData::isActive);
  f.Add("isVisible", &TweenSequenceData::isVisible);
  f.Add("isValid", &TweenSequenceData::isValid);
  f.Add("isLinked", &TweenSequenceData::isLinked);
  f.Add("overrideTarget", &TweenSequenceData::overrideTarget);
  f.Add("target", &TweenSequenceData::target);
  f.Add("targetGO", &TweenSequenceData::targetGO);
  f.Add("animationType", &TweenSequenceData::animationType);
  f.Add("targetType", &TweenSequenceData::targetType);
  f.Add("forcedTargetType", &TweenSequenceData::forcedTargetType);
  f.Add("useTargetAsV3", &TweenSequenceData::useTargetAsV3);
  f.Add("endValueFloat", &TweenSequenceData::endValueFloat);
  f.Add("endValueV3", &TweenSequenceData::endValueV3);
  f.Add("endValueV2", &TweenSequenceData::endValueV2);
  f.Add("endValueColor", &TweenSequenceData::endValueColor);
  f.Add("endValueString", &TweenSequenceData::endValueString);
  f.Add("endValueTransform", &TweenSequenceData::endValueTransform);
  f.Add("optionalBool0", &TweenSequenceData::optionalBool0);
  f.Add("optionalFloat0", &TweenSequenceData::optionalFloat0);
  f.Add("optionalInt0", &TweenSequenceData::optionalInt0);
  f.Add("optionalRotationMode", &TweenSequenceData::optionalRotationMode);
  f.Add("optionalScrambleMode", &TweenSequenceData::optionalScrambleMode);
  f.Add("optionalString", &TweenSequenceData::optionalString);
}

// Returns a view of a string literal, which stays valid for the whole run, so callers may keep it.
// Without a default case, compilers that check switches over enumerations can report an enumerator
// added without a name.
std::string_view TweenSequenceData::NameOf(AnimationType type) {
  switch (type) {
    case AnimationType::None: return "None";
    case AnimationType::Move: return "Move";
    case AnimationType::LocalMove: return "LocalMove";
    case AnimationType::Rotate: return "Rotate";
    case AnimationType::LocalRotate: return "LocalRotate";
    case AnimationType::Scale: return "Scale";
    case AnimationType::Color: return "Color";
    case AnimationType::Fade: return "Fade";
    case AnimationType::Text: return "Text";
    case AnimationType::PunchPosition: return "PunchPosition";
    case AnimationType::PunchRotation: return "PunchRotation";
    case AnimationType::PunchScale: return "PunchScale";
    case AnimationType::ShakePosition: return "ShakePosition";
    case AnimationType::ShakeRotation: return "ShakeRotation";
    case AnimationType::ShakeScale: return "ShakeScale";
    case AnimationType::CameraAspect: return "CameraAspect";
    case AnimationType::CameraBackgroundColor: return "CameraBackgroundColor";
    case AnimationType::CameraFieldOfView: return "CameraFieldOfView";
    case AnimationType::CameraOrthoSize: return "CameraOrthoSize";
    case AnimationType::CameraPixelRect: return "CameraPixelRect";
    case AnimationType::CameraRect: return "CameraRect";
    case AnimationType::UIWidthHeight: return "UIWidthHeight";
  }
  // Reached only by a number outside the enumeration: the last enumerator is 21, so a cast from 22
  // gives an empty name.
  return "";
}

// An unset type gives "Unset", so an empty result means the value is no enumerator at all, such as
// 16 when the last one is 15.
std::string_view TweenSequenceData::NameOf(TargetType type) {
  switch (type) {
    case TargetType::Unset: return "Unset";
    case TargetType::Camera: return "Camera";
    case TargetType::CanvasGroup: return "CanvasGroup";
    case TargetType::Image: return "Image";
    case TargetType::Light: return "Light";
    case TargetType::RectTransform: return "RectTransform";
    case TargetType::Renderer: return "Renderer";
    case TargetType::SpriteRenderer: return "SpriteRenderer";
    case TargetType::Rigidbody: return "Rigidbody";
    case TargetType::Rigidbody2D: return "Rigidbody2D";
    case TargetType::Text: return "Text";
    case TargetType::Transform: return "Transform";
    case TargetType::KitSprite: return "KitSprite";
    case TargetType::KitTextMesh: return "KitTextMesh";
    case TargetType::RichText: return "RichText";
    case TargetType::RichTextUI: return "RichTextUI";
  }
  return "";
}

}  // namespace vesk
