#pragma once
// A three-layer button on ClickableBehavior: the child rects "Button
// Outline", "Button Background" and "Button Foreground". The foreground
// sinks by the depth when pressed, the background's top follows it and the
// outline reaches `outlineWidth` beyond the background.
//
// Depth and outline width are the public settings while overrideSettings is
// true, the built-in copies otherwise. The press and release moves of the
// layers always last the public `duration`, whatever overrideSettings says,
// so designers can tune the sink without overriding the shrink.
//
// Thread: main thread only.

#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "ui/ClickableBehavior.h"

namespace engine {
class RectTransform;
}

namespace vesk {

class ButtonBehavior : public ClickableBehavior {
 public:
  // Canvas units the foreground sinks when pressed.
  float depth = 28.0f;
  // Canvas units the outline reaches beyond the background.
  float outlineWidth = 12.0f;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Initialises once: the elements, the resting or disabled layout of the
  // layers, then (while the game runs, with a selectable) Enable or Disable.
  void Init() override;
  void Refresh() override;
  void GetElements() override;
  void Press() override;
  void Release() override;

  float GetDepth() const { return overrideSettings ? depth : _depth; }
  float GetOutlineWidth() const { return overrideSettings ? outlineWidth : _outlineWidth; }

  engine::RectTransform* Outline() const;
  engine::RectTransform* Background() const;
  engine::RectTransform* Foreground() const;

  // Kills and completes the rect's tweens, kills its id'd offset tween, then
  // tweens its upper-right offset to `target` over `seconds` (unscaled)
  // under that id.
  void TweenOffsetMax(engine::RectTransform& rect, const engine::Vector2& target, float seconds);
  // The same for the lower-left offset, without an id.
  void TweenOffsetMin(engine::RectTransform& rect, const engine::Vector2& target, float seconds);
  // The id of a layer's offset tween: unique per button and layer name.
  std::string OffsetTweenId(const engine::RectTransform& rect) const;

 protected:
  float _depth = 28.0f;
  float _outlineWidth = 12.0f;
  engine::Handle<engine::RectTransform> _outline;
  engine::Handle<engine::RectTransform> _background;
  engine::Handle<engine::RectTransform> _foreground;

 private:
  void ApplyLayout();
  // The foreground's anchored y, the background's and the outline's upper
  // right for the pressed (or resting) look; tweened while the game runs.
  void MoveLayers(bool pressed);
};

}  // namespace vesk
