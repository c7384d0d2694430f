#pragma once
// Base of the components that make an object visible: its materials, shadow
// settings, enabled flag and world bounds.
//
// Shared materials are the assets as assigned. GetMaterial() and GetMaterials()
// give this renderer its own copies instead: on first use each shared
// material is copied into an engine-owned material named
// "<name> (Instance)", which replaces it in the slot; later calls return the
// same copy. The renderer owns the copies it made and destroys them when it
// is removed, also those that no slot holds any more (game code may have
// handed them to other renderers meanwhile, so they live until then).
//
// Thread: main thread only.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/ShadowCastingMode.h"

namespace engine {

class Mesh;

class Renderer : public Behaviour {
 public:
  ~Renderer() override;

  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;

  // The first shared material, or null.
  Material* SharedMaterial() const;
  void SetSharedMaterial(Material* material);
  // Null entries stay null.
  std::vector<Material*> SharedMaterials() const;
  void SetSharedMaterials(const std::vector<Material*>& materials);
  std::size_t MaterialCount() const { return _sharedMaterials.size(); }

  // This renderer's own copy of its first material (made on first use), or
  // null without one.
  Material* GetMaterial();
  // Replaces the first material (same as SetSharedMaterial).
  void SetMaterial(Material* material) { SetSharedMaterial(material); }
  std::vector<Material*> GetMaterials();

  // World-space box of what the renderer draws; the empty box at the
  // object's position when it draws nothing.
  virtual Bounds GetBounds() const = 0;
  // The mesh a camera draws for this renderer, or null.
  virtual Mesh* RenderMesh() const = 0;

  static void DeclareFields(FieldListBuilder& f);

 protected:
  Renderer() = default;
  void OnRemoved() override;
  // `local` transformed by the object's local-to-world matrix, as a box.
  Bounds WorldBoundsOf(const Bounds& local) const;

 private:
  Material* InstanceAt(std::size_t index);
  void ReleaseInstances();

  std::vector<Handle<Material>> _sharedMaterials;
  // Copies made by this renderer (slot contents that it owns).
  std::vector<Handle<Material>> _instances;
};

}  // namespace engine
