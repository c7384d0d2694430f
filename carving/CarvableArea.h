#pragma once
// A flat, box-shaped slab of material in the world XY plane that brushes cut
// holes into or fill again. Its width x height is split into square blocks;
// each block keeps the outline of its material as integer polygons, and a
// carve runs the polygon boolean only on the blocks under the brush's
// bounds. The blocks' outlines, extruded along z to `depth`, form the wall
// mesh ("EdgeVisual", also the collider); the front face ("FaceVisual") is
// one quad whose material reads the mask that every carve paints.
//
// Carves are queued (Carve / AddCarve) and run in batches every
// `frameInterval` + 1 frames, followed by one collider update per batch.
// The area is expected to be unrotated: all carve arithmetic uses world XY
// and the object's position. At wake the object moves so that its position
// is the slab's lower-left front corner.
//
// Thread: main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "carving/CarvableBlock.h"
#include "carving/CarveBounds.h"
#include "carving/CarveType.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "framework/VeskBehavior.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshCollider;
class MeshRenderer;
}  // namespace engine

namespace vesk {

class CarvableAreaRenderer;
class ICarver;

class CarvableArea : public VeskBehavior {
 public:
  // One queued carve. `mesh` is the carver's own brush mesh (shared, so a
  // later build of the carver shows in it); `vertices` is this carve's
  // outline, in world integer units.
  struct CarveData {
    CarveBounds carveBounds;
    engine::Handle<engine::Mesh> mesh;
    ClipperLib::Path vertices;
    CarveType clipType = CarveType::Substract;

    CarveData(const CarveBounds& bounds, engine::Mesh* brushMesh, ClipperLib::Path outline, CarveType type);
  };

  static constexpr std::string_view kMaskProperty = "_CarvableMaskTexture";

  // When false, width, height and depth come from the local scale at wake.
  bool overrideSize = false;
  float width = 0.0f;
  float height = 0.0f;
  float depth = 1.0f;
  // Edge of a block in world units; must be positive.
  float blockSize = 0.0f;
  // Queued carves run every frameInterval + 1 frames.
  int frameInterval = 1;
  bool overrideFaceMaterial = false;
  engine::Handle<engine::Material> carvableFaceMaterial;
  bool overrideEdgeMaterial = false;
  engine::Handle<engine::Material> carvableEdgeMaterial;

  static void DeclareFields(engine::FieldListBuilder& f);

  // The live areas of the current engine context, in registration order.
  static std::vector<engine::Handle<CarvableArea>>& Carvables();
  // Drops destroyed areas, then queues the carve on every live area.
  static void Carve(ICarver& carver, CarveType type);
  // True when any live area's box intersects `bounds` (touching counts).
  static bool IntersectsWithArea(const engine::Bounds& bounds);

  // Queues the carver's current bounds, mesh and outline (read in that order).
  void AddCarve(ICarver& clip, CarveType clipType);
  void ExecuteCarve(const CarveData& carveData);
  // Runs at once, outside the queue and without a collider update.
  void ExecuteCarve(ICarver& clip, CarveType clipType);
  void ExecuteCarve(const CarveBounds& carveBounds, engine::Mesh* mesh, const ClipperLib::Path& vertices,
                    CarveType clipType);

  const engine::Bounds& GetBounds() const { return _bounds; }

  // Read access for tools and tests.
  int ResolutionX() const { return _resolutionX; }
  int ResolutionY() const { return _resolutionY; }
  std::int64_t BlockSizeScaled() const { return _blockSizeScaled; }
  const std::vector<CarvableBlock>& Blocks() const { return _carvableBlocks; }
  const std::vector<CarveData>& QueuedCarves() const { return _carveBatches; }
  engine::Mesh* EdgeMesh() const;
  engine::Mesh* FaceMesh() const;
  engine::GameObject* FaceVisual() const;
  engine::GameObject* EdgeVisual() const;
  engine::MeshCollider* Collider() const;
  // How many times the collider was given the wall mesh (start, then once
  // per non-empty batch).
  int ColliderUpdates() const { return _colliderUpdates; }

 protected:
  void Wake() override;
  void Start() override;
  void Update() override;
  void OnRemoved() override;

 private:
  void Initialise();
  engine::Material* MakeFaceMaterial();
  ClipperLib::Path CellSquare(int x, int y) const;
  void RebuildEdgeMesh();
  void UpdateCollider();
  engine::GameObject* MakeChild(const char* name);

  int _resolutionX = 10;
  int _resolutionY = 10;
  int _frameCount = 0;
  engine::Handle<engine::MeshRenderer> _meshRenderer;
  engine::Handle<engine::MeshCollider> _meshCollider;
  engine::Handle<engine::GameObject> _faceVisual;
  engine::Handle<engine::GameObject> _edgeVisual;
  engine::Handle<engine::Mesh> _faceMesh;
  engine::Handle<engine::Mesh> _edgeMesh;
  engine::Bounds _bounds;
  std::int64_t _blockSizeScaled = 0;
  std::vector<CarvableBlock> _carvableBlocks;
  engine::Handle<CarvableAreaRenderer> _carvableRenderer;
  std::vector<CarveData> _carveBatches;
  int _colliderUpdates = 0;
};

}  // namespace vesk
