#pragma once
// Keeps a character within limits along its own axes (rotation only,
// measured from the world origin) by setting the move ability's direction
// locks: beyond a limit, moving farther out is locked. The character is never
// moved back. Locks of an axis that is not clamped are left untouched.
//
// Thread: main thread only.

#include <cstdint>

#include "characters/BaseAbility.h"

namespace vesk {

class BaseMoveAbility;

class BaseClampMoveAbility : public BaseAbility {
 public:
  enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };

  bool xClamp = false;
  // Mirror: min = -max.
  bool xMirror = true;
  float xMin = 0;
  float xMax = 0;
  bool zClamp = false;
  bool zMirror = true;
  float zMin = 0;
  float zMax = 0;

  static void DeclareFields(engine::FieldListBuilder& f);

  // True while enabled.
  bool CanExecute() override { return Enabled(); }
  // For each mirrored axis, min = -max.
  virtual void Refresh();
  // The object's coordinate along its own axis.
  virtual float GetPosition(Axis axis);

 protected:
  void Start() override;
  void Update() override;

  // The coordinate of `transform`'s position along its own `axis`.
  static float LocalCoordinate(const engine::Transform& transform, Axis axis);

  engine::Handle<BaseMoveAbility> _moveAbility;
};

}  // namespace vesk
