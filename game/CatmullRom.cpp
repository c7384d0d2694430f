/*
 * Turns control points into a stored table of curve samples, each with position, tangent and
 * normal. The constructor and both Update overloads store their input and then run
 * GenerateSplinePoints, which sizes the table, fills it segment by segment through Evaluate and
 * sums the length last. Lookup, validation and drawing work on that table and do not evaluate the
 * curve again. Transforms are read only while control points are handed in, so one that moves
 * later has no effect until the next Update with transforms.
 */
#include "game/CatmullRom.h"

#include <stdexcept>

#include "engine/rendering/Graphics.h"
#include "framework/debug/DebugDraw.h"
#include "game/NullReferenceError.h"

namespace vesk {

namespace {

// Normalising a vector of length 0.00001 or less gives the zero vector.
engine::Vector3 Normalised(const engine::Vector3& v) {
  const float length = v.magnitude();
  if (length <= 0.00001f) return engine::Vector3::zero;
  return v / length;
}

// Compares squared lengths without a root: 1e-10 is the square of 0.00001.
bool NearZero(const engine::Vector3& v) { return v.sqrMagnitude() < 1e-10f; }

}  // namespace

bool CatmullRom::CatmullRomPoint::IsNull() const { return NearZero(position) && NearZero(tangent) && NearZero(normal); }

CatmullRom::CatmullRom(Transforms controlPoints, int resolution, bool closedLoop) {
  std::vector<engine::Vector3> positions = PresentPositions(controlPoints);
  // Counts the transforms that still exist, not the handles passed: three handles with two gone
  // leave one position and are rejected.
  if (positions.size() < 2 || resolution < 2) throw std::invalid_argument(kTooFewPointsError);
  _controlPoints = std::move(positions);
  _resolution = resolution;
  _closedLoop = closedLoop;
  GenerateSplinePoints();
}

std::vector<engine::Vector3> CatmullRom::PresentPositions(Transforms transforms) {
  std::vector<engine::Vector3> positions;
  positions.reserve(transforms.size());
  for (const engine::Handle<engine::Transform>& transform : transforms) {
    if (const engine::Transform* present = transform.Get()) positions.push_back(present->Position());
  }
  return positions;
}

void CatmullRom::Update(Transforms controlPoints) {
  // Only an empty list is rejected here, before the stored points are touched. A list whose
  // transforms are all gone passes and empties the stored points, after which the other Update
  // returns at once.
  if (controlPoints.empty()) throw std::invalid_argument(kInvalidControlPointsError);
  _controlPoints = PresentPositions(controlPoints);
  // With every transform gone there is nothing to sample: the last samples stay.
  if (!_controlPoints.empty()) GenerateSplinePoints();
}

void CatmullRom::Update(int resolution, bool closedLoop) {
  if (_controlPoints.empty()) return;
  // The last segment divides by resolution - 1, so a resolution of 1 would divide by zero. The
  // check comes before either setting is stored.
  if (resolution < 2) throw std::invalid_argument(kTooFewPointsError);
  // The samples already follow the stored points: generating them again
  // with the same settings would give the same samples.
  if (resolution == _resolution && closedLoop == _closedLoop && !_splinePoints.empty()) return;
  _resolution = resolution;
  _closedLoop = closedLoop;
  GenerateSplinePoints();
}

const std::vector<CatmullRom::CatmullRomPoint>& CatmullRom::GetPoints() const {
  if (_splinePoints.empty()) throw NullReferenceError(kGetPointsError);
  return _splinePoints;
}

bool CatmullRom::ValidatePoints() const {
  if (_splinePoints.empty()) throw NullReferenceError(kValidateError);
  return true;
}

CatmullRom::CatmullRomPoint CatmullRom::GetCloserPoint(const CatmullRom* catmull, const engine::Vector3& position) {
  if (catmull == nullptr || catmull->_splinePoints.empty()) return {};
  // A scan for the minimum; the strict comparison keeps the earliest of
  // equally near samples.
  const CatmullRomPoint* closest = &catmull->_splinePoints.front();
  // Squared distances rank samples in the same order as distances, so no root is taken.
  float best = (closest->position - position).sqrMagnitude();
  for (const CatmullRomPoint& sample : catmull->_splinePoints) {
    const float distance = (sample.position - position).sqrMagnitude();
    if (distance < best) {
      best = distance;
      closest = &sample;
    }
  }
  return *closest;
}

CatmullRom::CatmullRomPoint CatmullRom::Evaluate(const engine::Vector3& start, const engine::Vector3& end,
                                                 const engine::Vector3& tanPoint1, const engine::Vector3& tanPoint2,
                                                 float t) {
  CatmullRomPoint point;
  point.position = CalculatePosition(start, end, tanPoint1, tanPoint2, t);
  point.tangent = CalculateTangent(start, end, tanPoint1, tanPoint2, t);
  point.normal = NormalFromTangent(point.tangent);
  return point;
}

engine::Vector3 CatmullRom::CalculatePosition(const engine::Vector3& start, const engine::Vector3& end,
                                              const engine::Vector3& tanPoint1, const engine::Vector3& tanPoint2,
                                              float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  // The weights of start, tanPoint1, end and tanPoint2 are 1, 0, 0, 0 at t = 0 and 0, 0, 1, 0 at t
  // = 1, so the curve meets both ends exactly. At t = 0.5 they are 0.5, 0.125, 0.5 and -0.125.
  return (2.0f * t3 - 3.0f * t2 + 1.0f) * start + (t3 - 2.0f * t2 + t) * tanPoint1 + (-2.0f * t3 + 3.0f * t2) * end +
         (t3 - t2) * tanPoint2;
}

engine::Vector3 CatmullRom::CalculateTangent(const engine::Vector3& start, const engine::Vector3& end,
                                             const engine::Vector3& tanPoint1, const engine::Vector3& tanPoint2,
                                             float t) {
  const float t2 = t * t;
  // Each weight is the derivative in t of the matching position weight. At t = 0 only tanPoint1
  // remains and at t = 1 only tanPoint2, so neighbouring segments that share a tangent at their
  // common point join without a kink.
  const engine::Vector3 derivative = (6.0f * t2 - 6.0f * t) * start + (3.0f * t2 - 4.0f * t + 1.0f) * tanPoint1 +
                                     (-6.0f * t2 + 6.0f * t) * end + (3.0f * t2 - 2.0f * t) * tanPoint2;
  return Normalised(derivative);
}

engine::Vector3 CatmullRom::NormalFromTangent(const engine::Vector3& tangent) {
  // The cross product with up drops the vertical part: a tangent of (0, 0, 1) gives (-0.5, 0, 0).
  // A vertical tangent is parallel to up and gives the zero vector.
  return 0.5f * Normalised(engine::Vector3::Cross(tangent, engine::Vector3::up));
}

void CatmullRom::InitializeProperties() {
  const std::size_t count = _controlPoints.size();
  // The count is unsigned, so 0 - 1 would wrap; zero is handled apart. Four points at resolution
  // 10 give 30 samples open and 40 closed, while a single point on an open curve gives an empty
  // table.
  const std::size_t segments = _closedLoop ? count : (count == 0 ? 0 : count - 1);
  // Reuses the storage: a caller's reference to the samples stays valid
  // across rebuilds and a per-frame rebuild does not allocate.
  _splinePoints.assign(segments * static_cast<std::size_t>(_resolution), CatmullRomPoint{});
}

void CatmullRom::GenerateSplinePoints() {
  // The table must have its final size first, because the loop below writes by index.
  InitializeProperties();
  const std::vector<engine::Vector3>& p = _controlPoints;
  const int n = static_cast<int>(p.size());
  const int resolution = _resolution;
  const int segments = _closedLoop ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    const bool last = i == segments - 1;
    const engine::Vector3& p0 = p[static_cast<std::size_t>(i)];
    // On a loop the last segment runs from the last point back to point 0.
    const engine::Vector3& p1 = p[static_cast<std::size_t>(_closedLoop && last ? 0 : i + 1)];
    engine::Vector3 m0;
    if (_closedLoop) {
      // Adding n keeps the index from going negative: with n = 4 and i = 0 it is (0 - 1 + 4) % 4 =
      // 3, the last point.
      m0 = 0.5f * (p1 - p[static_cast<std::size_t>((i - 1 + n) % n)]);
    } else if (i == 0) {
      // The first point of an open curve has no predecessor, so its tangent is half of the first
      // chord.
      m0 = 0.5f * (p1 - p0);
    } else {
      m0 = 0.5f * (p1 - p[static_cast<std::size_t>(i - 1)]);
    }
    engine::Vector3 m1;
    if (_closedLoop) {
      // The index wraps past the end: with n = 4, segment 2 uses point 0 and segment 3 uses point
      // 1.
      m1 = 0.5f * (p[static_cast<std::size_t>((i + 2) % n)] - p0);
    } else if (i < n - 2) {
      // Point i + 2 exists only while i < n - 2. With n = 4 that holds for segments 0 and 1;
      // segment 2 falls back to half of its own chord.
      m1 = 0.5f * (p[static_cast<std::size_t>(i + 2)] - p0);
    } else {
      m1 = 0.5f * (p1 - p0);
    }
    // The last segment spreads its samples over [0, 1] inclusive so that its
    // final sample is the curve's end point.
    const float step = last ? 1.0f / static_cast<float>(resolution - 1) : 1.0f / static_cast<float>(resolution);
    // With resolution 5 an earlier segment is sampled at t = 0, 0.2, 0.4, 0.6 and 0.8, as its end
    // is the next segment's first sample. The last one uses 0, 0.25, 0.5, 0.75 and 1.
    for (int j = 0; j < resolution; ++j) {
      _splinePoints[static_cast<std::size_t>(i * resolution + j)] =
          Evaluate(p0, p1, m0, m1, static_cast<float>(j) * step);
    }
  }
  SetLength();
}

// Adds up straight pieces, so the result approaches the curve's true length from below as the
// resolution grows. A loop needs no closing piece, since its last sample already lies on the first
// point.
void CatmullRom::SetLength() {
  float length = 0.0f;
  for (std::size_t k = 1; k < _splinePoints.size(); ++k) {
    length += engine::Vector3::Distance(_splinePoints[k - 1].position, _splinePoints[k].position);
  }
  _length = length;
}

void CatmullRom::DrawLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color,
                          float duration, bool gizmos) {
  if (gizmos) {
    // A ray takes a direction, hence the difference. Colour and duration are not passed here: the
    // callers set the gizmo colour beforehand.
    DebugDraw::DrawGizmoRay(from, to - from);
  } else {
    engine::Graphics::DrawLine(from, to, color, duration);
  }
}

void CatmullRom::DrawSpline(const engine::Color& color, bool gizmos) const { DrawSpline(color, 0.0f, gizmos); }

void CatmullRom::DrawSpline(const engine::Color& color, float duration, bool gizmos) const {
  // Throws on an empty table, so front and back below have an element to return.
  ValidatePoints();
  DebugDraw::SetGizmoColor(color);
  for (std::size_t k = 1; k < _splinePoints.size(); ++k) {
    DrawLine(_splinePoints[k - 1].position, _splinePoints[k].position, color, duration, gizmos);
  }
  if (_closedLoop) DrawLine(_splinePoints.back().position, _splinePoints.front().position, color, duration, gizmos);
}

void CatmullRom::DrawNormals(float extrusion, const engine::Color& color, bool gizmos) const {
  ValidatePoints();
  DebugDraw::SetGizmoColor(color);
  for (const CatmullRomPoint& sample : _splinePoints) {
    DrawLine(sample.position, sample.position + sample.normal * extrusion, color, 0.0f, gizmos);
  }
}

void CatmullRom::DrawTangents(float extrusion, const engine::Color& color, bool gizmos) const {
  ValidatePoints();
  DebugDraw::SetGizmoColor(color);
  for (const CatmullRomPoint& sample : _splinePoints) {
    DrawLine(sample.position, sample.position + sample.tangent * extrusion, color, 0.0f, gizmos);
  }
}

}  // namespace vesk
