/*
 * Stamps a circle into the carvable areas at its object's position. Both Carve forms run Build,
 * which refills the outline and the brush mesh, and then hand the carver itself to CarvableArea,
 * which can read the brush through the ICarver getters. Build therefore has to come first.
 */
#include "carving/SphereCarver.h"

#include "carving/CarvableArea.h"
#include "carving/CircleBrush.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Mesh.h"

namespace vesk {

void SphereCarver::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("clipType", &SphereCarver::clipType);
  f.Add("carveExecution", &SphereCarver::carveExecution);
  f.Add("distanceThreshold", &SphereCarver::distanceThreshold);
  f.Add("diameter", &SphereCarver::diameter);
  f.Add("segmentCount", &SphereCarver::segmentCount);
}

void SphereCarver::Wake() {
  _position = GetTransform().Position();
  engine::Mesh* mesh = engine::Object::Create<engine::Mesh>("SphereCarverBrush");
  mesh->MarkDynamic();
  _mesh = mesh;
}

void SphereCarver::Start() {
  // Start and Move both carve here; Update then goes on for Move alone.
  if (carveExecution != CarveExecution::Manual) Carve();
}

void SphereCarver::Update() {
  if (carveExecution != CarveExecution::Move) return;
  const engine::Vector3 position = GetTransform().Position();
  // Distance is measured from the last carve made here, not from the last frame, so slow motion
  // adds up: at 0.02 a frame and a threshold of 0.05, the third frame carves at 0.06.
  if (engine::Vector3::Distance(position, _position) >= distanceThreshold) {
    Carve();
    _position = position;
  }
}

void SphereCarver::Carve() { Carve(GetTransform().Position()); }

void SphereCarver::Carve(const engine::Vector3& position) {
  Build(position);
  CarvableArea::Carve(*this, clipType);
}

void SphereCarver::Build(const engine::Vector3& center) {
  engine::Mesh* mesh = _mesh.Get();
  if (mesh == nullptr) {
    // Carve called before the component woke: make the mesh now.
    mesh = engine::Object::Create<engine::Mesh>("SphereCarverBrush");
    mesh->MarkDynamic();
    _mesh = mesh;
  }
  CircleBrush::BuildCircle(engine::Vector2(center.x, center.y), diameter, segmentCount, _vertices, *mesh);
}

CarveBounds SphereCarver::GetBounds() {
  const engine::Mesh* mesh = _mesh.Get();
  if (mesh == nullptr) return {};
  // The box comes from the built mesh, so it belongs to the latest Build and not to the object's
  // present position.
  const engine::Bounds& bounds = mesh->GetBounds();
  return {{bounds.min().x, bounds.min().y}, {bounds.max().x, bounds.max().y}};
}

engine::Mesh* SphereCarver::GetMesh() { return _mesh.Get(); }

}  // namespace vesk
