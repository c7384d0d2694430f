#pragma once
// Finds the graphics of its object's canvas under a screen point, for the
// event system. While disabled its canvas takes no pointer events. A nested
// canvas that has its own raycaster is left to that one.
//
// Thread: main thread only.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GraphicRaycaster final : public Behaviour {
 public:
  // Appends the hits, in no particular order (the event system sorts them).
  void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results);

  static void DeclareFields(FieldListBuilder& f) { Behaviour::DeclareFields(f); }

 protected:
  // Enabled raycasters are listed in the UI context, where the event system finds them.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
