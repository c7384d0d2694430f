/*
 * Lays out and moves the three layers of a button, found by name among its direct children. Init
 * places them at once for the enabled or disabled look, and Press and Release move them between
 * the resting and the sunken look, by tweens while the game runs and directly otherwise. A layer
 * that is not found is skipped. Before a layer is placed or tweened in play, its running tweens
 * are killed, so that an old move cannot write over the new state.
 */
#include "ui/ButtonBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/EngineTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformTweens.h"
#include "engine/ui/Selectable.h"

namespace vesk {

namespace {

constexpr const char* kOffsetTweenPrefix = "ButtonBehavior.OffsetMax.";

// Searches direct children only and stops at the first match by name. The result is null if that
// child has no RectTransform, even if a later child has the same name.
engine::RectTransform* ChildRect(const engine::Transform& transform, std::string_view name) {
  for (engine::Transform* child : transform.Children()) {
    if (child->GetGameObject().Name() == name) return child->GetComponent<engine::RectTransform>();
  }
  return nullptr;
}

}  // namespace

void ButtonBehavior::DeclareFields(engine::FieldListBuilder& f) {
  ClickableBehavior::DeclareFields(f);
  f.Add("depth", &ButtonBehavior::depth);
  f.Add("outlineWidth", &ButtonBehavior::outlineWidth);
  f.Add("_depth", &ButtonBehavior::_depth);
  f.Add("_outlineWidth", &ButtonBehavior::_outlineWidth);
}

engine::RectTransform* ButtonBehavior::Outline() const { return _outline.Get(); }
engine::RectTransform* ButtonBehavior::Background() const { return _background.Get(); }
engine::RectTransform* ButtonBehavior::Foreground() const { return _foreground.Get(); }

void ButtonBehavior::GetElements() {
  ClickableBehavior::GetElements();
  const engine::Transform& transform = GetTransform();
  // A layer is looked up only while its handle points to nothing, so a repeated call keeps the
  // layers already found and replaces those that are gone.
  if (!_outline.Exists()) _outline = ChildRect(transform, "Button Outline");
  if (!_background.Exists()) _background = ChildRect(transform, "Button Background");
  if (!_foreground.Exists()) _foreground = ChildRect(transform, "Button Foreground");
}

void ButtonBehavior::Init() {
  if (_hasInit) return;
  // Set before the work, so that an Init reached again from one of the calls below returns at
  // once.
  _hasInit = true;
  GetElements();
  ApplyLayout();
  // Outside a running game only the layout is applied; the selectable's state is not acted on.
  if (!IsGamePlaying()) return;
  if (engine::Selectable* selectable = _selectable.Get()) {
    if (selectable->Interactable()) {
      Enable();
    } else {
      Disable();
    }
  }
}

void ButtonBehavior::Refresh() {
  _hasInit = false;
  Init();
}

std::string ButtonBehavior::OffsetTweenId(const engine::RectTransform& rect) const {
  return kOffsetTweenPrefix + std::to_string(InstanceId()) + "." + rect.GetGameObject().Name();
}

// With depth 28 and outline width 12, the outline's upper right is (12, 12) when interactable and
// (12, -16) when not. The foreground then goes from a bottom of 28 and a top of 0 to 0 and -28:
// the same height, 28 units lower.
void ButtonBehavior::ApplyLayout() {
  const float d = GetDepth();
  const float w = GetOutlineWidth();
  const bool on = IsInteractable();
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  if (engine::RectTransform* outline = _outline.Get()) {
    // Running tweens are ended before the offsets are set; one left alive would overwrite them on
    // its next step.
    tweens.KillTarget(outline, true);
    tweens.KillById(OffsetTweenId(*outline), true);
    outline->SetOffsetMin(engine::Vector2(-w, -w));
    outline->SetOffsetMax(on ? engine::Vector2(w, w) : engine::Vector2(w, w - d));
  }
  if (engine::RectTransform* background = _background.Get()) {
    tweens.KillTarget(background, true);
    tweens.KillById(OffsetTweenId(*background), true);
    background->SetOffsetMax(on ? engine::Vector2(0.0f, 0.0f) : engine::Vector2(0.0f, -d));
  }
  if (engine::RectTransform* foreground = _foreground.Get()) {
    tweens.KillTarget(foreground, true);
    if (on) {
      foreground->SetOffsetMax(engine::Vector2(0.0f, 0.0f));
      foreground->SetOffsetMin(engine::Vector2(0.0f, d));
    } else {
      foreground->SetOffsetMax(engine::Vector2(0.0f, -d));
      foreground->SetOffsetMin(engine::Vector2(0.0f, 0.0f));
    }
  }
}

void ButtonBehavior::Press() {
  ClickableBehavior::Press();
  MoveLayers(true);
}

void ButtonBehavior::Release() {
  ClickableBehavior::Release();
  MoveLayers(false);
}

// With depth 28 the foreground's y goes between 14 and -14, a travel of the full depth. The
// background's top drops from 0 to -28 and the outline's from 12 to -16, so both follow it by the
// same 28.
void ButtonBehavior::MoveLayers(bool pressed) {
  const float d = GetDepth();
  const float w = GetOutlineWidth();
  const float foregroundY = pressed ? -d / 2.0f : d / 2.0f;
  const engine::Vector2 backgroundMax = pressed ? engine::Vector2(0.0f, -d) : engine::Vector2(0.0f, 0.0f);
  const engine::Vector2 outlineMax = pressed ? engine::Vector2(w, w - d) : engine::Vector2(w, w);
  const bool playing = IsGamePlaying();
  if (engine::RectTransform* foreground = _foreground.Get()) {
    if (playing) {
      engine::TweenManager& tweens = engine::EngineTweens::Current();
      tweens.KillTarget(foreground, true);
      engine::RectTransformTweens::AnchorPosY(tweens, *foreground, foregroundY, duration).SetUpdate(true);
    } else {
      // Only y is replaced, so a foreground placed off centre keeps its x.
      engine::Vector2 anchored = foreground->AnchoredPosition();
      anchored.y = foregroundY;
      foreground->SetAnchoredPosition(anchored);
    }
  }
  if (engine::RectTransform* background = _background.Get()) {
    if (playing) {
      TweenOffsetMax(*background, backgroundMax, duration);
    } else {
      background->SetOffsetMax(backgroundMax);
    }
  }
  if (engine::RectTransform* outline = _outline.Get()) {
    if (playing) {
      TweenOffsetMax(*outline, outlineMax, duration);
    } else {
      outline->SetOffsetMax(outlineMax);
    }
  }
}

void ButtonBehavior::TweenOffsetMax(engine::RectTransform& rect, const engine::Vector2& target, float seconds) {
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  tweens.KillTarget(&rect, true);
  const std::string id = OffsetTweenId(rect);
  // Removes the offset tween of an earlier press or release, so that two tweens do not pull the
  // same corner towards different targets.
  tweens.KillById(id);
  engine::RectTransformTweens::OffsetMax(tweens, rect, target, seconds).SetUpdate(true).SetId(id);
}

// This tween carries no id, so killing by the layer's OffsetTweenId does not reach it; only
// KillTarget does.
void ButtonBehavior::TweenOffsetMin(engine::RectTransform& rect, const engine::Vector2& target, float seconds) {
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  tweens.KillTarget(&rect, true);
  engine::RectTransformTweens::OffsetMin(tweens, rect, target, seconds).SetUpdate(true);
}

}  // namespace vesk
