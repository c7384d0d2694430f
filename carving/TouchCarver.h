#pragma once
// A brush driven by the player's finger: a circle where a touch begins, then
// a capsule from the last carved point to the finger whenever it has moved
// further than `distanceThreshold` (smaller moves accumulate). Touch points
// are the screen touch projected by the main camera onto the plane z = 0
// (for a camera on the negative z axis looking along +z). Acts only while
// the game plays and the touch is down.
//
// Thread: main thread only (game-data event callbacks).

#include <polyclipping/clipper.hpp>

#include "carving/CarveType.h"
#include "carving/ICarver.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/input/TouchPhase.h"
#include "engine/math/Vector2.h"
#include "framework/VeskBehavior.h"

namespace engine {
class Camera;
}

namespace vesk {

class TouchCarver : public VeskBehavior, public ICarver {
 public:
  // The normalised line through two points (a x + b y + c = 0) and the
  // direction of travel p1 -> p2 in degrees.
  struct TouchLineOverlapCheck {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float angle = 0.0f;

    TouchLineOverlapCheck() = default;
    TouchLineOverlapCheck(const engine::Vector2& p1, const engine::Vector2& p2);
    float GetDistance(const engine::Vector2& p) const;
  };

  CarveType clipType = CarveType::Substract;
  float diameter = 1.0f;
  int segmentCount = 20;
  float distanceThreshold = 0.05f;

  float radius() const { return diameter / 2.0f; }

  static void DeclareFields(engine::FieldListBuilder& f);

  CarveBounds GetBounds() override;
  ClipperLib::Path GetVertices() override { return _vertices; }
  engine::Mesh* GetMesh() override;

  // The game data's touch events land here (public for binding).
  void OnTouchDown();
  void OnTouchMoved();

 protected:
  void Wake() override;

 private:
  bool CanCarve() const;
  // The current screen touch on the plane z = 0; false without a camera.
  bool TouchPoint(engine::Vector2& point) const;
  void BuildCircle(const engine::Vector2& center);
  void BuildCapsule(const engine::Vector2& begin, const engine::Vector2& end);

  engine::Vector2 _currentTouchPoint;
  engine::Vector2 _previousTouchPoint;
  // Began after a circle, Moved after a capsule; Ended before any brush.
  engine::TouchPhase _touchPhase = engine::TouchPhase::Ended;
  TouchLineOverlapCheck _touchLine;
  ClipperLib::Path _vertices;
  engine::Handle<engine::Camera> _mainCamera;
  float _cameraZPos = 0.0f;
  engine::Handle<engine::Mesh> _mesh;
};

}  // namespace vesk
