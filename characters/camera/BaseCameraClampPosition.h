#pragma once
// Keeps a followed position inside limits along this component's own axes
// (rotation only, measured from the world origin). It has no frame step of
// its own beyond target acquisition: a follow-position component on the same
// object asks it for the clamped goal.
//
// Thread: main thread only.

#include <cstdint>

#include "characters/camera/BaseCameraComponent.h"

namespace vesk {

class BaseCameraClampPosition : public BaseCameraComponent {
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

  // For each mirrored axis, min = -max.
  virtual void Refresh();
  // `position` unchanged when the component cannot act; else clamped on
  // every flagged axis in the order x, y, z.
  virtual engine::Vector3 GetClampedPosition(const engine::Vector3& position);
  // Below min becomes min, then above max becomes max (max wins when min > max).
  virtual engine::Vector3 Clamp(const engine::Vector3& position, Axis axis, float min, float max);
  virtual float GetPosition(const engine::Vector3& position, Axis axis);
  virtual engine::Vector3 SetPosition(const engine::Vector3& position, Axis axis, float value);
};

}  // namespace vesk
