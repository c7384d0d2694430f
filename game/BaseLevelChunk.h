#pragma once
// One section of a level track. Its objects on the ground layers (the game
// data's groundLayerMask) are its grounds, all others its elements; its
// `bounds` is the world box of the grounds made as tall as the elements'.
// The level bender places sections one after the other by these boxes.
//
// `bounds` is stored with the scene: the bender centres a section on its
// stored box before it recomputes it (Init).
//
// Thread: main thread only.

#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class BaseLevelChunk : public VeskBehavior {
 public:
  // An axis-aligned box (centre, extents) that designer data can store.
  struct StoredBounds : engine::Bounds {
    static void DeclareFields(engine::FieldListBuilder& f) {
      f.Add("center", &engine::Bounds::center);
      f.Add("extents", &engine::Bounds::extents);
    }
  };

  // Editor drawing of the bounds; nothing in the game reads it.
  bool drawGizmos = true;
  StoredBounds bounds;
  std::vector<engine::Handle<engine::GameObject>> grounds;

  static void DeclareFields(engine::FieldListBuilder& f);

  // GetGrounds(), then GetBounds().
  virtual void Init();
  // Sorts the section's objects (itself and its active descendants, in
  // hierarchy order) into grounds and elements by layer.
  virtual void GetGrounds();
  // The grounds' box, its height stretched to cover the elements' box.
  virtual void GetBounds();

  const std::vector<engine::Handle<engine::GameObject>>& Elements() const { return _elements; }
  const engine::Bounds& ElementsBounds() const { return _elementsBounds; }

 private:
  std::vector<engine::Handle<engine::GameObject>> _elements;
  engine::Bounds _elementsBounds;
};

}  // namespace vesk
