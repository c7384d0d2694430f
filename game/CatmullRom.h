#pragma once
// The curve sampler behind Spline: a uniform Catmull-Rom curve through a
// list of control points, evaluated as cubic Hermite segments whose
// tangents are half the difference of the neighbours. Each segment holds
// `resolution` samples; on the last segment the step is 1 / (resolution - 1)
// so that the final sample lands exactly on the last control point (or, on
// a closed loop, back on the first).
//
// With n control points and resolution R there are R * (n - 1) samples for
// an open curve and R * n for a closed loop; sample i * R + j is the j-th
// sample of segment i.
//
// Errors: the only game class that throws. Bad arguments raise
// std::invalid_argument, asking for samples before there are any raises
// NullReferenceError; a rejected call changes nothing.
//
// Thread: main thread only (the control transforms are read on the call).

#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace vesk {

class CatmullRom {
 public:
  // One sample. The all-zero record stands for "no sample".
  struct CatmullRomPoint {
    engine::Vector3 position;
    // Unit length, or zero where the curve does not move.
    engine::Vector3 tangent;
    // Horizontal, length 0.5, on the left of the direction of travel; or zero.
    engine::Vector3 normal;

    // Each vector within 0.00001 of zero.
    bool IsNull() const;
    // Exact equality of all nine floats.
    friend bool operator==(const CatmullRomPoint& a, const CatmullRomPoint& b) {
      return ExactlyEqual(a.position, b.position) && ExactlyEqual(a.tangent, b.tangent) &&
             ExactlyEqual(a.normal, b.normal);
    }
  };

  using Transforms = std::span<const engine::Handle<engine::Transform>>;

  static constexpr const char* kTooFewPointsError =
      "Catmull Rom Error: Too few control points or resolution too small";
  static constexpr const char* kInvalidControlPointsError = "Invalid control points";
  static constexpr const char* kGetPointsError = "Spline not Initialized!";
  static constexpr const char* kValidateError = "Spline not initialized!";

  // Rejects fewer than 2 present transforms or a resolution below 2
  // (kTooFewPointsError); else samples the transforms' present positions.
  CatmullRom(Transforms controlPoints, int resolution, bool closedLoop);

  // Rejects an empty list (kInvalidControlPointsError). Otherwise the
  // control points become the positions of the transforms that still exist,
  // in order; when at least one remains the samples are generated again
  // (otherwise the last samples stay).
  void Update(Transforms controlPoints);
  // Nothing without control points; a resolution below 2 is rejected
  // (kTooFewPointsError); else both are stored and the samples regenerated
  // (skipped when neither changes and samples exist: they would be equal).
  void Update(int resolution, bool closedLoop);

  // The samples; NullReferenceError(kGetPointsError) when there are none.
  const std::vector<CatmullRomPoint>& GetPoints() const;
  // True when samples exist; else NullReferenceError(kValidateError).
  bool ValidatePoints() const;

  // The sample nearest to `position`, the earliest in sample order among
  // equally near ones; the all-zero record for no sampler or no samples.
  static CatmullRomPoint GetCloserPoint(const CatmullRom* catmull, const engine::Vector3& position);

  static CatmullRomPoint Evaluate(const engine::Vector3& start, const engine::Vector3& end,
                                  const engine::Vector3& tanPoint1, const engine::Vector3& tanPoint2, float t);
  // Cubic Hermite position at t in [0, 1].
  static engine::Vector3 CalculatePosition(const engine::Vector3& start, const engine::Vector3& end,
                                           const engine::Vector3& tanPoint1, const engine::Vector3& tanPoint2,
                                           float t);
  // The normalised derivative of CalculatePosition.
  static engine::Vector3 CalculateTangent(const engine::Vector3& start, const engine::Vector3& end,
                                          const engine::Vector3& tanPoint1, const engine::Vector3& tanPoint2,
                                          float t);
  // 0.5 * normalised (-tangent.z, 0, tangent.x).
  static engine::Vector3 NormalFromTangent(const engine::Vector3& tangent);

  // Debug drawing of the samples (lines between them; closing line on a
  // loop), of the normals and of the tangents. `gizmos` selects the
  // editor's gizmo pass, otherwise debug lines (lasting `duration` seconds).
  void DrawSpline(const engine::Color& color, bool gizmos) const;
  void DrawSpline(const engine::Color& color, float duration, bool gizmos) const;
  void DrawNormals(float extrusion, const engine::Color& color, bool gizmos) const;
  void DrawTangents(float extrusion, const engine::Color& color, bool gizmos) const;

  int Resolution() const { return _resolution; }
  bool ClosedLoop() const { return _closedLoop; }
  const std::vector<engine::Vector3>& ControlPoints() const { return _controlPoints; }
  // Sum of the distances between consecutive samples.
  float Length() const { return _length; }
  std::size_t SampleCount() const { return _splinePoints.size(); }

 private:
  static std::vector<engine::Vector3> PresentPositions(Transforms transforms);
  // Resets the sample array to R * (n - 1) (open) or R * n (closed) entries.
  void InitializeProperties();
  void GenerateSplinePoints();
  void SetLength();
  static void DrawLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color,
                       float duration, bool gizmos);

  int _resolution = 2;
  bool _closedLoop = false;
  std::vector<engine::Vector3> _controlPoints;
  float _length = 0.0f;
  std::vector<CatmullRomPoint> _splinePoints;
};

}  // namespace vesk
