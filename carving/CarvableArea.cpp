/*
 * Keeps a rectangular slab as a grid of square cells, each holding its own polygons, and cuts or
 * fills those polygons with a brush outline through Clipper. Wake sizes the grid and Initialise
 * builds it with its face and edge children, then Start hands the collider its first mesh. The
 * static Carve queues a brush on the registered areas; Update later runs the queue through
 * ExecuteCarve, which clips the touched cells, rebuilds the joined edge mesh and passes the brush
 * to the painter. Cell polygons use integer Clipper units measured from the area's corner, while
 * brushes and _bounds are in world space.
 */
#include "carving/CarvableArea.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "carving/CarvableAreaRenderer.h"
#include "carving/CarvingShaders.h"
#include "carving/ICarver.h"
#include "carving/VectorEx.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/ShadowCastingMode.h"
#include "framework/VeskExtensions.h"

namespace vesk {

namespace {

// The per-context registry behind CarvableArea::Carvables.
struct CarvableRegistry {
  // Handles rather than owning pointers: an entry can outlive its area, so readers check Get() for
  // null.
  std::vector<engine::Handle<CarvableArea>> areas;
};

// float -> int truncated toward zero, saturating instead of overflowing
// (a brush far outside any area must not be undefined behaviour).
int TruncateToInt(float value) {
  // std::clamp passes NaN through, and casting NaN to int is undefined.
  if (std::isnan(value)) return 0;
  // Stays below the int maximum of 2147483647 and is exact as a float. The maximum itself would
  // round up to 2147483648 as a float and overflow the cast.
  constexpr float kLimit = 2.0e9f;
  return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

// Nearest whole number, halves to even (the default rounding mode).
int RoundToInt(float value) { return TruncateToInt(std::nearbyint(value)); }

}  // namespace

// The outline is taken by value and moved in, so a queued record keeps its own points whatever the
// carver does before the batch runs.
CarvableArea::CarveData::CarveData(const CarveBounds& bounds, engine::Mesh* brushMesh, ClipperLib::Path outline,
                                   CarveType type)
    : carveBounds(bounds), mesh(brushMesh), vertices(std::move(outline)), clipType(type) {}

engine::Mesh* CarvableArea::EdgeMesh() const { return _edgeMesh.Get(); }
engine::Mesh* CarvableArea::FaceMesh() const { return _faceMesh.Get(); }
engine::GameObject* CarvableArea::FaceVisual() const { return _faceVisual.Get(); }
engine::GameObject* CarvableArea::EdgeVisual() const { return _edgeVisual.Get(); }
engine::MeshCollider* CarvableArea::Collider() const { return _meshCollider.Get(); }

void CarvableArea::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("overrideSize", &CarvableArea::overrideSize);
  f.Add("width", &CarvableArea::width);
  f.Add("height", &CarvableArea::height);
  f.Add("depth", &CarvableArea::depth);
  f.Add("blockSize", &CarvableArea::blockSize);
  f.Add("frameInterval", &CarvableArea::frameInterval);
  f.Add("overrideFaceMaterial", &CarvableArea::overrideFaceMaterial);
  f.Add("carvableFaceMaterial", &CarvableArea::carvableFaceMaterial);
  f.Add("overrideEdgeMaterial", &CarvableArea::overrideEdgeMaterial);
  f.Add("carvableEdgeMaterial", &CarvableArea::carvableEdgeMaterial);
}

std::vector<engine::Handle<CarvableArea>>& CarvableArea::Carvables() {
  return engine::Engine::Current()->State<CarvableRegistry>().areas;
}

// Reaches the areas of the current engine only. Nothing is cut here: each area stores the brush
// and applies it in a later Update.
void CarvableArea::Carve(ICarver& carver, CarveType type) {
  std::vector<engine::Handle<CarvableArea>>& areas = Carvables();
  VeskExtensions::RemoveNulls(areas);
  // AddCarve only queues, so the list cannot change under this walk.
  for (const engine::Handle<CarvableArea>& area : areas) {
    if (CarvableArea* live = area.Get()) live->AddCarve(carver, type);
  }
}

// Tests the box stored by Initialise, which carving does not shrink, so an area that has been
// carved hollow still counts as a hit.
bool CarvableArea::IntersectsWithArea(const engine::Bounds& bounds) {
  for (const engine::Handle<CarvableArea>& area : Carvables()) {
    const CarvableArea* live = area.Get();
    if (live != nullptr && live->_bounds.Intersects(bounds)) return true;
  }
  return false;
}

void CarvableArea::AddCarve(ICarver& clip, CarveType clipType) {
  // Bounds and mesh are read into locals first because call arguments have no fixed evaluation
  // order; this way the carver's getters run as bounds, mesh, outline.
  const CarveBounds bounds = clip.GetBounds();
  engine::Mesh* mesh = clip.GetMesh();
  _carveBatches.emplace_back(bounds, mesh, clip.GetVertices(), clipType);
}

void CarvableArea::ExecuteCarve(const CarveData& carveData) {
  ExecuteCarve(carveData.carveBounds, carveData.mesh.Get(), carveData.vertices, carveData.clipType);
}

// Carves at once, past the queue and the frame interval. The edge mesh changes immediately, but
// the collider is not refreshed here; that happens in UpdateCollider.
void CarvableArea::ExecuteCarve(ICarver& clip, CarveType clipType) {
  const CarveBounds bounds = clip.GetBounds();
  engine::Mesh* mesh = clip.GetMesh();
  ExecuteCarve(bounds, mesh, clip.GetVertices(), clipType);
}

void CarvableArea::Wake() {
  std::vector<engine::Handle<CarvableArea>>& areas = Carvables();
  // Looks for this area first so that it is listed once; a second entry would queue each brush
  // twice.
  if (std::find(areas.begin(), areas.end(), engine::Handle<CarvableArea>(this)) == areas.end()) {
    areas.emplace_back(this);
  }
  engine::GameObject& object = GetGameObject();
  _meshRenderer = object.GetComponent<engine::MeshRenderer>();
  _carvableRenderer = object.GetComponent<CarvableAreaRenderer>();
  // The object's own collider gives way to the MeshCollider that Initialise puts on the edge
  // child, which follows the carved shape.
  if (engine::Collider* collider = object.GetComponent<engine::Collider>()) Destroy(collider);

  if (engine::MeshRenderer* renderer = _meshRenderer.Get()) {
    // The original renderer is only a source for the material; the face and edge children do the
    // drawing from here on.
    renderer->SetEnabled(false);
    if (!overrideEdgeMaterial) carvableEdgeMaterial = renderer->SharedMaterial();
    engine::Material* edge = carvableEdgeMaterial.Get();
    // The edge material can serve the face as well, but only if it has the mask property, since
    // the face shows carving through that texture.
    if (edge != nullptr && edge->HasProperty(kMaskProperty) && !overrideFaceMaterial) carvableFaceMaterial = edge;
  }

  engine::Transform& transform = GetTransform();
  const engine::Vector3 scale = transform.LocalScale();
  if (!overrideSize) {
    width = scale.x;
    height = scale.y;
    depth = scale.z;
  }
  // Written as a negated test so that NaN is rejected too. Returning before Initialise leaves the
  // block list empty, which is what makes ExecuteCarve exit early.
  if (!(blockSize > 0.0f)) {
    // A zero or negative block would make an endless grid; the area stays
    // empty and ignores carves.
    engine::Log::Error("CarvableArea: blockSize must be positive", this);
    _resolutionX = 0;
    _resolutionY = 0;
    return;
  }
  // A size that is not a whole number of blocks is rounded, with halves going to even: width 5
  // with blockSize 2 gives 2.5 and so 2 columns, width 7 gives 3.5 and so 4.
  _resolutionX = std::max(0, RoundToInt(width / blockSize));
  _resolutionY = std::max(0, RoundToInt(height / blockSize));

  // Half the rounded size, not half the exact size: round(w)/2 in effect.
  engine::Vector3 position = transform.Position();
  // Moves the origin from the centre to the lower corner, where cell (0, 0) starts. A width of 2.6
  // rounds to 3, so the shift is 0.2 + 1.3 = 1.5. This has to precede Initialise, which adds the
  // position to the bounds.
  position.x -= (std::nearbyint(width) - width) / 2.0f + width / 2.0f;
  position.y -= (std::nearbyint(height) - height) / 2.0f + height / 2.0f;
  position.z -= scale.z / 2.0f;
  transform.SetPosition(position);

  // CellSquare multiplies by this value, so it must be set before Initialise builds the cells.
  _blockSizeScaled = VectorEx::ToInt64(blockSize);

  engine::Material* face = carvableFaceMaterial.Get();
  if (overrideFaceMaterial && face != nullptr && !face->HasProperty(kMaskProperty)) {
    engine::Log::Warning("CarvableFaceMaterial doesn't have the _CarvableMaskTexture property!", this);
    carvableFaceMaterial = MakeFaceMaterial();
  }
  // Also covers the case where neither an override nor the edge material supplied a face. The
  // result may still be null when the shader is missing, and Initialise allows for that.
  if (carvableFaceMaterial.Get() == nullptr) carvableFaceMaterial = MakeFaceMaterial();

  Initialise();
}

engine::Material* CarvableArea::MakeFaceMaterial() {
  engine::Shader* shader = engine::Shader::Find(CarvingShaders::kFaceShader);
  if (shader == nullptr) {
    engine::Log::Warning("Can't find CarvableRenderer shader!", this);
    return nullptr;
  }
  return engine::Object::Create<engine::Material>(shader, "CarvableFace");
}

// The meshes are built in full width, height and depth units, so a child that inherited the
// parent's scale would be stretched twice.
engine::GameObject* CarvableArea::MakeChild(const char* name) {
  engine::GameObject* child = engine::GameObject::Create(name);
  // Attached keeping its world pose: unit world scale, no world rotation.
  child->GetTransform().SetParent(&GetTransform(), true);
  child->GetTransform().SetLocalPosition(engine::Vector3(0, 0, 0));
  child->SetTag(GetGameObject().Tag());
  child->SetLayer(GetGameObject().Layer());
  return child;
}

// Corners run counter-clockwise from the upper left, with y up. Neighbours compute a shared side
// from the same integer product, so they meet without a gap: if b is 100, cell (2, 1) spans x 200
// to 300 and cell (3, 1) starts at exactly 300.
ClipperLib::Path CarvableArea::CellSquare(int x, int y) const {
  const std::int64_t b = _blockSizeScaled;
  const std::int64_t x0 = x * b, x1 = (x + 1) * b, y0 = y * b, y1 = (y + 1) * b;
  return {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
}

void CarvableArea::Initialise() {
  // Blocks are stored row by row, so cell (x, y) sits at x + y * _resolutionX; ExecuteCarve uses
  // the same formula.
  _carvableBlocks.assign(static_cast<std::size_t>(_resolutionX) * static_cast<std::size_t>(_resolutionY),
                         CarvableBlock{});

  engine::GameObject* faceVisual = MakeChild("FaceVisual");
  _faceVisual = faceVisual;
  engine::Mesh* faceMesh = engine::Object::Create<engine::Mesh>("CarvableFace");
  // One flat quad covers the whole face, with UVs from 0 to 1 over width and height. Carving never
  // changes this mesh; holes in the face come from the mask texture.
  faceMesh->SetVertices({{0, 0, 0}, {0, height, 0}, {width, height, 0}, {width, 0, 0}});
  faceMesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  faceMesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  faceMesh->SetTriangles({0, 1, 3, 3, 1, 2});
  _faceMesh = faceMesh;
  faceVisual->AddComponent<engine::MeshFilter>()->SetSharedMesh(faceMesh);
  auto* faceRenderer = faceVisual->AddComponent<engine::MeshRenderer>();
  faceRenderer->SetSharedMaterial(carvableFaceMaterial.Get());
  faceRenderer->shadowCastingMode = engine::ShadowCastingMode::Off;
  // Without a face material (no face shader) the walls are still built; the
  // face just shows nothing of the mask.
  if (carvableFaceMaterial.Get() != nullptr) {
    if (engine::Material* material = faceRenderer->GetMaterial()) {
      CarvableAreaRenderer* painter = _carvableRenderer.Get();
      if (painter != nullptr) material->SetTexture(kMaskProperty, painter->GetRenderTexture());
    }
  }

  engine::GameObject* edgeVisual = MakeChild("EdgeVisual");
  _edgeVisual = edgeVisual;
  engine::Mesh* edgeMesh = engine::Object::Create<engine::Mesh>("CarvableEdge");
  _edgeMesh = edgeMesh;
  edgeVisual->AddComponent<engine::MeshFilter>()->SetSharedMesh(edgeMesh);
  auto* edgeRenderer = edgeVisual->AddComponent<engine::MeshRenderer>();
  edgeRenderer->SetSharedMaterial(carvableEdgeMaterial.Get());
  edgeRenderer->shadowCastingMode = engine::ShadowCastingMode::TwoSided;
  _meshCollider = edgeVisual->AddComponent<engine::MeshCollider>();

  for (int x = 0; x < _resolutionX; ++x) {
    for (int y = 0; y < _resolutionY; ++y) {
      CarvableBlock& block = _carvableBlocks[static_cast<std::size_t>(x + y * _resolutionX)];
      // Each cell starts as one full square, so the slab begins solid.
      block.UpdateSubEdgeMesh({CellSquare(x, y)}, depth);
    }
  }

  RebuildEdgeMesh();
  // The box can be read only after the rebuild has filled the mesh. It is local to the edge child,
  // so adding the position turns it into the world box that brushes are tested against.
  engine::Bounds bounds = edgeMesh->GetBounds();
  bounds.center = bounds.center + GetTransform().Position();
  _bounds = bounds;
}

// Joins the geometry of all blocks into one mesh. The cost grows with the whole grid, not with the
// cells a carve touched, so callers run it once after their cell loop.
void CarvableArea::RebuildEdgeMesh() {
  engine::Mesh* mesh = _edgeMesh.Get();
  if (mesh == nullptr) return;
  std::size_t vertexCount = 0;
  std::size_t indexCount = 0;
  for (const CarvableBlock& block : _carvableBlocks) {
    vertexCount += block.subVertices.size();
    indexCount += block.subTriangles.size();
  }
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uv;
  std::vector<engine::Vector3> normals;
  std::vector<int> triangles;
  vertices.reserve(vertexCount);
  uv.reserve(vertexCount);
  normals.reserve(vertexCount);
  triangles.reserve(indexCount);
  for (const CarvableBlock& block : _carvableBlocks) {
    // Block indices count from zero within their own block, so they are shifted by the vertices
    // already joined: after a block of 8 vertices, index 3 of the next becomes 11. The count must
    // be taken before the insert.
    const int before = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), block.subVertices.begin(), block.subVertices.end());
    uv.insert(uv.end(), block.subTexCoords.begin(), block.subTexCoords.end());
    normals.insert(normals.end(), block.subNormals.begin(), block.subNormals.end());
    for (int index : block.subTriangles) triangles.push_back(index + before);
  }
  // Cleared first, so that old triangles cannot point past the end of a shorter new vertex list.
  mesh->Clear();
  mesh->SetVertices(std::move(vertices));
  mesh->SetUv(std::move(uv));
  mesh->SetNormals(std::move(normals));
  mesh->SetTriangles(triangles);
}

// Assigns the edge mesh again after its contents changed. Does nothing when Wake stopped before
// creating the collider.
void CarvableArea::UpdateCollider() {
  if (engine::MeshCollider* collider = _meshCollider.Get()) {
    collider->SetSharedMesh(_edgeMesh.Get());
    ++_colliderUpdates;
  }
}

void CarvableArea::Start() { UpdateCollider(); }

void CarvableArea::Update() {
  // With frameInterval 2, two calls only count and the third runs the queue, so batches are three
  // updates apart. The counter restarts even when nothing was queued.
  if (_frameCount < frameInterval) {
    ++_frameCount;
    return;
  }
  if (!_carveBatches.empty()) {
    // Carves queued while the batch runs (none today: ExecuteCarve only
    // reads) wait for the next batch.
    std::vector<CarveData> batch = std::move(_carveBatches);
    _carveBatches.clear();
    // Records run in the order they were queued, which matters when cuts and fills overlap. The
    // collider is then updated once for the whole batch instead of once per carve.
    for (const CarveData& record : batch) ExecuteCarve(record);
    UpdateCollider();
  }
  _frameCount = 0;
}

void CarvableArea::OnRemoved() {
  std::vector<engine::Handle<CarvableArea>>& areas = Carvables();
  // Handles are compared by the area they refer to, and the remaining entries keep their order.
  areas.erase(std::remove(areas.begin(), areas.end(), engine::Handle<CarvableArea>(this)), areas.end());
}

void CarvableArea::ExecuteCarve(const CarveBounds& carveBounds, engine::Mesh* mesh, const ClipperLib::Path& vertices,
                                CarveType clipType) {
  // Removed: called from another removal hook after this area's own.
  if (IsRemoved() || _carvableBlocks.empty()) return;
  // The brush mesh gives the bounds test; a carve whose mesh is gone has
  // nothing to test against.
  if (mesh == nullptr || !_bounds.Intersects(mesh->GetBounds())) return;

  const engine::Vector3 p = GetTransform().Position();
  // The corner in the same integer units as the outline, so the shift below is exact integer
  // arithmetic.
  const ClipperLib::IntPoint origin = VectorEx::ToVector2i(p);

  // Turns the brush bounds into a cell range clamped to the grid. With p.x 10, blockSize 0.5 and a
  // brush from 11.2 to 12.3, the quotients 2.4 and 4.6 truncate to columns 2 to 4.
  const int x0 = std::max(0, TruncateToInt((carveBounds.lowerPoint.x - p.x) / blockSize));
  if (x0 > _resolutionX - 1) return;
  const int y0 = std::max(0, TruncateToInt((carveBounds.lowerPoint.y - p.y) / blockSize));
  if (y0 > _resolutionY - 1) return;
  const int x1 = std::min(_resolutionX - 1, TruncateToInt((carveBounds.upperPoint.x - p.x) / blockSize));
  // Truncation goes toward zero, so a brush ending less than one cell before the area gives 0, not
  // -1. Column 0 is then clipped against an outline that misses it and keeps its shape.
  if (x1 < 0) return;
  const int y1 = std::min(_resolutionY - 1, TruncateToInt((carveBounds.upperPoint.y - p.y) / blockSize));
  if (y1 < 0) return;

  ClipperLib::Path clipPolygon;
  clipPolygon.reserve(vertices.size());
  // Moves the outline from world space to the area's corner, where CellSquare places the cells.
  for (const ClipperLib::IntPoint& v : vertices) clipPolygon.emplace_back(v.X - origin.X, v.Y - origin.Y);

  const ClipperLib::ClipType operation =
      clipType == CarveType::Substract ? ClipperLib::ctDifference : ClipperLib::ctUnion;
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      CarvableBlock& block = _carvableBlocks[static_cast<std::size_t>(x + y * _resolutionX)];
      ClipperLib::Paths solution;
      ClipperLib::Clipper clipper;
      // Each cell is clipped separately against the whole outline, so a brush spanning several
      // cells leaves its own part in each one.
      clipper.AddPaths(block.polygons, ClipperLib::ptSubject, true);
      clipper.AddPath(clipPolygon, ClipperLib::ptClip, true);
      clipper.Execute(operation, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      if (clipType == CarveType::Add) {
        // Filled material never leaves its own cell.
        ClipperLib::Clipper cell;
        // A union takes in the entire brush, so without this crop neighbouring cells would hold
        // overlapping material. A difference can only shrink a cell and needs no crop. The clipper
        // has read solution by the time Execute overwrites it.
        cell.AddPaths(solution, ClipperLib::ptSubject, true);
        cell.AddPath(CellSquare(x, y), ClipperLib::ptClip, true);
        cell.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      }
      block.UpdateSubEdgeMesh(std::move(solution), depth);
    }
  }

  RebuildEdgeMesh();
  if (CarvableAreaRenderer* painter = _carvableRenderer.Get()) {
    // Repeats the same brush and operation on the face mask, so that the visible holes match the
    // walls. An area without a painter still gets its walls carved.
    painter->DrawBrushInTrunkSpace(mesh, engine::Vector2(p.x, p.y), engine::Vector2(width, height), clipType);
  }
}

}  // namespace vesk
