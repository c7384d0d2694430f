/*
 * Turns touch events into brush strokes. Wake finds the camera, makes the brush mesh and binds the
 * two touch handlers. Each handler checks CanCarve, projects the touch with TouchPoint, builds a
 * circle or capsule and passes the carver to CarvableArea. `_previousTouchPoint` links the
 * strokes: it holds the last carved point, where the next capsule begins.
 */
#include "carving/TouchCarver.h"

#include <algorithm>
#include <cmath>

#include "carving/CarvableArea.h"
#include "carving/CircleBrush.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Mesh.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskVector2.h"

namespace vesk {

TouchCarver::TouchLineOverlapCheck::TouchLineOverlapCheck(const engine::Vector2& p1, const engine::Vector2& p2) {
  const float dx = p2.x - p1.x;
  const float dy = p2.y - p1.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // (a, b) is the unit normal of the line, and c makes p1 satisfy the equation. From (0, 0) to (3,
  // 4) the length is 5, so a = -0.8, b = 0.6, c = 0 and the angle is about 53.13 degrees. The
  // points must differ, since a zero length divides by zero.
  a = -dy / length;
  b = dx / length;
  c = -(b * p1.y + a * p1.x);
  angle = std::atan2(dy / length, dx / length) * 57.29578f;
}

float TouchCarver::TouchLineOverlapCheck::GetDistance(const engine::Vector2& p) const {
  // Because (a, b) has unit length, no division is needed: for the line from (0, 0) to (3, 4), the
  // point (0, 5) gives |0.6 * 5| = 3.
  return std::fabs(a * p.x + b * p.y + c);
}

void TouchCarver::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("clipType", &TouchCarver::clipType);
  f.Add("diameter", &TouchCarver::diameter);
  f.Add("segmentCount", &TouchCarver::segmentCount);
  f.Add("distanceThreshold", &TouchCarver::distanceThreshold);
}

void TouchCarver::Wake() {
  engine::Camera* camera = engine::Camera::Main();
  _mainCamera = camera;
  // Read once, so the projection depth relies on the camera keeping its z position.
  if (camera != nullptr) _cameraZPos = camera->GetTransform().Position().z;
  engine::Mesh* mesh = engine::Object::Create<engine::Mesh>("TouchCarverBrush");
  mesh->MarkDynamic();
  _mesh = mesh;
  // Bound for the carver's lifetime; the events hold it weakly.
  if (GameData* data = gameData()) {
    if (VeskEvent* began = data->onTouchBegan.Get()) began->BindListener(this, &TouchCarver::OnTouchDown);
    if (VeskEvent* moved = data->onTouchMoved.Get()) moved->BindListener(this, &TouchCarver::OnTouchMoved);
  }
}

bool TouchCarver::CanCarve() const {
  const GameData* data = gameData();
  if (data == nullptr || !data->IsPlaying()) return false;
  const VeskBool* down = data->touchDown.Get();
  return down != nullptr && down->value();
}

bool TouchCarver::TouchPoint(engine::Vector2& point) const {
  const engine::Camera* camera = _mainCamera.Get();
  const GameData* data = gameData();
  if (camera == nullptr || data == nullptr || data->touchPositionScreen.Get() == nullptr) return false;
  const engine::Vector2 screen = data->touchPositionScreen->value();
  // The third component is the depth in front of the camera: a camera at z = -10 needs a depth of
  // 10 to reach z = 0.
  const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, -_cameraZPos));
  point = engine::Vector2(world.x, world.y);
  return true;
}

void TouchCarver::OnTouchDown() {
  if (!CanCarve()) return;
  engine::Vector2 point;
  if (!TouchPoint(point)) return;
  _touchPhase = engine::TouchPhase::Began;
  // Phase and point are set before Carve because GetBounds works from them, not from the mesh.
  _currentTouchPoint = point;
  BuildCircle(_currentTouchPoint);
  CarvableArea::Carve(*this, clipType);
  _previousTouchPoint = _currentTouchPoint;
}

void TouchCarver::OnTouchMoved() {
  if (!CanCarve()) return;
  engine::Vector2 point;
  if (!TouchPoint(point)) return;
  _touchPhase = engine::TouchPhase::Moved;
  _currentTouchPoint = point;
  const float dx = _currentTouchPoint.x - _previousTouchPoint.x;
  const float dy = _currentTouchPoint.y - _previousTouchPoint.y;
  // The start of the next capsule stays at the last carved point.
  if (dx * dx + dy * dy <= distanceThreshold * distanceThreshold) return;
  BuildCapsule(_previousTouchPoint, _currentTouchPoint);
  CarvableArea::Carve(*this, clipType);
  // Advanced only after Carve, since GetBounds needs both ends of the capsule while the brush is
  // handed over.
  _previousTouchPoint = _currentTouchPoint;
}

void TouchCarver::BuildCircle(const engine::Vector2& center) {
  if (engine::Mesh* mesh = _mesh.Get()) CircleBrush::BuildCircle(center, diameter, segmentCount, _vertices, *mesh);
}

void TouchCarver::BuildCapsule(const engine::Vector2& begin, const engine::Vector2& end) {
  _touchLine = TouchLineOverlapCheck(begin, end);
  if (engine::Mesh* mesh = _mesh.Get()) {
    CircleBrush::BuildCapsule(begin, end, _touchLine.angle, diameter, segmentCount, _vertices, *mesh);
  }
}

CarveBounds TouchCarver::GetBounds() {
  const float r = radius();
  if (_touchPhase == engine::TouchPhase::Began) {
    return {{_currentTouchPoint.x - r, _currentTouchPoint.y - r}, {_currentTouchPoint.x + r, _currentTouchPoint.y + r}};
  }
  if (_touchPhase == engine::TouchPhase::Moved) {
    // The box around both end circles also encloses the straight sides between them. From (0, 0)
    // to (2, 1) with radius 0.5 it runs from (-0.5, -0.5) to (2.5, 1.5).
    return {{std::min(_previousTouchPoint.x, _currentTouchPoint.x) - r,
             std::min(_previousTouchPoint.y, _currentTouchPoint.y) - r},
            {std::max(_previousTouchPoint.x, _currentTouchPoint.x) + r,
             std::max(_previousTouchPoint.y, _currentTouchPoint.y) + r}};
  }
  return {};
}

engine::Mesh* TouchCarver::GetMesh() { return _mesh.Get(); }

}  // namespace vesk
