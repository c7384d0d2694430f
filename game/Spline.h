#pragma once
// A path over a chain of transforms: the spline's own transform, then its
// direct children in hierarchy order, sampled as an open Catmull-Rom curve
// (CatmullRom). Movement and progress code asks it for the sample nearest a
// position, whether a sample is the last one, the last control transform
// and the progression along the path as a fraction of its length.
//
// Refresh: the curve is rebuilt when the component is enabled, every frame
// while the update flags allow it (so it follows moving control points),
// and the control list is re-read when the spline's children change. The
// sampler is made on the first rebuild with two or more control transforms
// and kept; a spline that never had two has none, and its queries answer
// "nothing" (progression -1, the all-zero sample, false, null).
//
// Runs outside play too (editing); the drawing settings serve the editor.
// A sampler error (a resolution below 2) escapes UpdateSpline and is
// logged by whatever hook called it.
//
// Thread: main thread only.

#include <memory>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "characters/movement/SplinePath.h"
#include "framework/VeskBehavior.h"
#include "game/CatmullRom.h"

namespace vesk {

class Spline : public VeskBehavior, public SplinePath {
 public:
  using Point = CatmullRom::CatmullRomPoint;

  // Not read by any operation.
  engine::Vector3 position;
  // Rebuild each frame, while playing, while editing, outside the editor.
  bool update = true;
  bool updateOnPlayMode = true;
  bool updateOnEditorMode = true;
  bool updateInBuild = true;
  // Samples per segment; the designers' range is 2 to 20.
  int resolution = 10;
  // Editor drawing settings; nothing in the game draws the spline.
  bool drawSpline = true;
  bool drawHandles = true;
  bool drawNormals = false;
  bool drawTangents = false;
  float extrusion = 2.0f;
  bool overrideColors = false;
  engine::Color splineColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color normalsColor{0.0f, 0.0f, 1.0f, 1.0f};
  engine::Color tangentsColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  // The control transforms: own transform first, then the direct children.
  // Stored with the scene.
  std::vector<engine::Handle<engine::Transform>> _transformPoints;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Nothing with fewer than 2 control transforms; else makes the sampler on
  // first use and refreshes it from the transforms' present positions and
  // `resolution` (open curve).
  void UpdateSpline();
  // Re-reads the control transforms, then UpdateSpline().
  void GetTransformPoints();

  // The samples, or null without a sampler or samples.
  const std::vector<Point>* GetPoints() const;
  // The last control transform, or null.
  engine::Transform* GetLastPoint() const override;
  // Index of the first sample equal to `point`; -1 when none or no sampler.
  int GetPointIndex(const Point& point) const;
  // False without a sampler; else whether `point` is the last sample.
  bool IsLastPoint(const Point& point) const override;
  Point GetCloserPoint(const engine::Vector3& worldPosition) const override;
  // The nearest sample's position; the origin without samples.
  engine::Vector3 GetCloserPosition(const engine::Vector3& worldPosition) const;
  // Distance along the path to the sample nearest `worldPosition` over the
  // path's length: 0 at the first sample, 1 at the last; -1 without a
  // sampler or samples; 0 for a path of zero length.
  float GetSplineProgression(const engine::Vector3& worldPosition) const override;

  // The sampler, or null before the first rebuild.
  const CatmullRom* Sampler() const { return _spline.get(); }

 protected:
  void Wake() override;
  void OnEnable() override;
  void Update() override;
  void OnChildrenChanged() override;

 private:
  std::unique_ptr<CatmullRom> _spline;
};

}  // namespace vesk
