#pragma once
// How a rotation tween reaches its end rotation; stored in designer data.

namespace engine {

enum class RotateKind : int {
  Fast = 0,           // the shortest way to the end rotation
  FastBeyond360 = 1,  // the Euler angles are interpolated, so turns beyond 360 degrees happen
  WorldAxisAdd = 2,   // the end value is added about the world axes
  LocalAxisAdd = 3,   // the end value is added about the object's own axes
};

}  // namespace engine
