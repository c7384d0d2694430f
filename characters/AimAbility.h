#pragma once
// The diver's aim in the `Aim` phase: a pointer that swings about the
// vertical axis until a press on the diver's own input source, then a marker
// that runs out along it and back until the release, whose world position
// becomes the diver's `target`. Progress values are the un-eased time
// fractions of the two back-and-forth tweens (0 -> 1 out, 1 -> 0 back).
//
// The pointer is detached from the diver when its phase starts and removed
// at the diver's death. Every handler is ignored on a dead diver, while the
// game is not playing, outside its phase, or without both markers.
//
// Thread: main thread only.

#include <optional>
#include <vector>

#include "characters/CurveKey.h"
#include "characters/StateAbility.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"

namespace vesk {

class AimAbility : public StateAbility {
 public:
  // Degrees per second of the pointer, units per second of the marker.
  static constexpr float kPointerSpeed = 45.0f;
  static constexpr float kMarkerSpeed = 12.0f;

  // Distance fraction as a function of time fraction, for both markers.
  engine::AnimationCurve ease;
  // Time fraction as a function of distance fraction (ComputeInvertedEase).
  engine::AnimationCurve invertedEase;
  // The two curves as designer data (fields "ease" and "invertedEase"), and
  // what copies of a template carry; when not empty they replace the curves
  // at wake.
  std::vector<CurveKey> easeKeys;
  std::vector<CurveKey> invertedEaseKeys;
  // The pointer; its first child is the visible part.
  engine::Handle<engine::Transform> horizontal;
  // The marker; runs out by (0, 0, depth) in local space and back.
  engine::Handle<engine::Transform> vertical;
  // Full swing, degrees (±angle/2 about the middle).
  float angle = 60;
  // Full run, world units.
  float depth = 20;

  static void DeclareFields(engine::FieldListBuilder& f);

  void Execute() override;
  void OnTouchBegan();
  void OnTouchEnded();
  void OnDeath();
  // Turns a world point into the controller's horizontalTarget and
  // verticalTarget; leaves them unchanged when no number comes out.
  void Compute(const engine::Vector3& target);
  // invertedEase = BuildInvertedEase(ease), its keys kept as designer data.
  void ComputeInvertedEase();
  // The inverse of `ease` sampled every 0.01 of time, tangents smoothed. A
  // key whose slope has no distance to divide by gets a flat tangent.
  static engine::AnimationCurve BuildInvertedEase(const engine::AnimationCurve& ease);

  bool holding() const { return _holding; }

 protected:
  void Wake() override;
  void Start() override;
  void OnRemoved() override;

 private:
  bool CanAct() const;

  // A press started the marker in this phase; never cleared (one ability per diver).
  bool _holding = false;
  // The pointer's rotation when its first swing started. A later phase start
  // (level 1 starts twice) ends the running swing and swings again from
  // here; a second relative swing from wherever the first had reached would
  // shift the whole sweep away from the pool.
  std::optional<engine::Quaternion> _swingStart;
};

}  // namespace vesk
