/*
 * Keeps a sampled curve in step with a chain of transforms and answers questions about it. The
 * control list comes from stored data, from Wake or from a change of children; UpdateSpline feeds
 * it to the sampler on enabling and, when the flags allow, each frame. The queries work on the
 * samples of the last update, so they reflect transform changes only after the next one.
 */
#include "game/Spline.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace vesk {

void Spline::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("position", &Spline::position);
  f.Add("update", &Spline::update);
  f.Add("updateOnPlayMode", &Spline::updateOnPlayMode);
  f.Add("updateOnEditorMode", &Spline::updateOnEditorMode);
  f.Add("updateInBuild", &Spline::updateInBuild);
  f.Add("resolution", &Spline::resolution);
  f.Add("drawSpline", &Spline::drawSpline);
  f.Add("drawHandles", &Spline::drawHandles);
  f.Add("drawNormals", &Spline::drawNormals);
  f.Add("drawTangents", &Spline::drawTangents);
  f.Add("extrusion", &Spline::extrusion);
  f.Add("overrideColors", &Spline::overrideColors);
  f.Add("splineColor", &Spline::splineColor);
  f.Add("normalsColor", &Spline::normalsColor);
  f.Add("tangentsColor", &Spline::tangentsColor);
  f.Add("_transformPoints", &Spline::_transformPoints);
}

void Spline::Wake() {
  // Scenes made without an editor carry no stored control list: read it
  // from the hierarchy as the editor would have.
  if (_transformPoints.empty()) {
    _transformPoints.emplace_back(&GetTransform());
    for (engine::Transform* child : GetTransform().Children()) _transformPoints.emplace_back(child);
  }
}

void Spline::OnEnable() { UpdateSpline(); }

void Spline::Update() {
  const engine::Application& application = engine::Application::Current();
  const bool playing = application.IsPlaying();
  // In a running build `update`, `updateInBuild` and `updateOnPlayMode` must all be set. In the
  // editor outside play `update` and `updateOnEditorMode` are enough.
  if (update && (updateInBuild || application.IsEditor()) && (updateOnPlayMode || !playing) &&
      (updateOnEditorMode || playing)) {
    UpdateSpline();
  }
}

void Spline::OnChildrenChanged() { GetTransformPoints(); }

void Spline::UpdateSpline() {
  // With fewer than two control points there is no curve to sample, and a sampler made earlier
  // keeps its old samples.
  if (_transformPoints.size() < 2) return;
  if (!_spline) _spline = std::make_unique<CatmullRom>(_transformPoints, resolution, false);
  _spline->Update(_transformPoints);
  _spline->Update(resolution, false);
}

// The object's own transform is the first control point and its children follow in hierarchy
// order, so reordering them reshapes the curve.
void Spline::GetTransformPoints() {
  _transformPoints.clear();
  _transformPoints.emplace_back(&GetTransform());
  for (engine::Transform* child : GetTransform().Children()) _transformPoints.emplace_back(child);
  UpdateSpline();
}

const std::vector<Spline::Point>* Spline::GetPoints() const {
  if (!_spline || _spline->SampleCount() == 0) return nullptr;
  // Points into the sampler's own list, whose contents may change with the next update.
  return &_spline->GetPoints();
}

engine::Transform* Spline::GetLastPoint() const {
  return _transformPoints.empty() ? nullptr : _transformPoints.back().Get();
}

// Finds the sample by equality and returns the first match, so pass a point taken from the current
// samples.
int Spline::GetPointIndex(const Point& point) const {
  if (!_spline || _spline->SampleCount() == 0) return -1;
  const std::vector<Point>& samples = _spline->GetPoints();
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == point) return static_cast<int>(i);
  }
  return -1;
}

bool Spline::IsLastPoint(const Point& point) const {
  if (!_spline) return false;
  // With 10 samples only index 9 matches. A point not found gives -1 + 1 = 0, which no path with
  // samples equals.
  return GetPointIndex(point) + 1 == static_cast<int>(_spline->SampleCount());
}

Spline::Point Spline::GetCloserPoint(const engine::Vector3& worldPosition) const {
  return CatmullRom::GetCloserPoint(_spline.get(), worldPosition);
}

engine::Vector3 Spline::GetCloserPosition(const engine::Vector3& worldPosition) const {
  return GetCloserPoint(worldPosition).position;
}

// Adds up the distances between samples as far as the closest one and divides by the whole length:
// 2 units into a path of length 4 gives 0.5. The result moves in steps from sample to sample.
float Spline::GetSplineProgression(const engine::Vector3& worldPosition) const {
  if (!_spline) return -1.0f;
  const Point closest = GetCloserPoint(worldPosition);
  // A default point stands for no result and gives -1, distinct from 0 at the path's start.
  if (closest == Point{}) return -1.0f;
  const std::vector<Point>& samples = _spline->GetPoints();
  float distance = 0.0f;
  for (std::size_t k = 1; k < samples.size(); ++k) {
    if (samples[k - 1] == closest) break;
    distance += engine::Vector3::Distance(samples[k - 1].position, samples[k].position);
  }
  // A path whose samples all coincide has no length to measure against.
  if (_spline->Length() <= 0.0f) return 0.0f;
  return distance / _spline->Length();
}

}  // namespace vesk
