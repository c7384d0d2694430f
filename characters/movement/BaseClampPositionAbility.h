#pragma once
// Keeps a character's position within limits along its own axes (rotation
// only, measured from the world origin) by moving it back every frame.
//
// Thread: main thread only.

#include <cstdint>

#include "characters/BaseAbility.h"

namespace vesk {

class BaseClampPositionAbility : public BaseAbility {
 public:
  enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };

  bool xClamp = false;
  // Mirror: min = -max.
  bool xMirror = true;
  float xMin = 0;
  float xMax = 0;
  bool yClamp = false;
  bool yMirror = true;
  float yMin = 0;
  float yMax = 0;
  bool zClamp = false;
  bool zMirror = true;
  float zMin = 0;
  float zMax = 0;

  static void DeclareFields(engine::FieldListBuilder& f);

  // True while enabled.
  bool CanExecute() override { return Enabled(); }
  // For each mirrored axis, min = -max.
  virtual void Refresh();
  // Below min becomes min, then above max becomes max (max wins when min > max).
  virtual void Clamp(Axis axis, float min, float max);
  virtual float GetPosition(Axis axis);
  // Rewrites one local coordinate and turns the result back into the world position.
  virtual void SetPosition(Axis axis, float value);

 protected:
  void Update() override;
};

}  // namespace vesk
