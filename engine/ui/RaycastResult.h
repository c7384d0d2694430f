#pragma once
// One graphic under a pointer. Valid during the frame it was made in: the
// handles compare equal to none once their objects are destroyed.

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class Graphic;
class GraphicRaycaster;

struct RaycastResult {
  Handle<GameObject> gameObject;
  Handle<Graphic> graphic;
  Handle<GraphicRaycaster> module;
  // Draw order within the canvas: higher is drawn later (on top).
  int depth = 0;
  int sortingOrder = 0;
  Vector2 screenPosition;

  bool IsValid() const { return gameObject.Exists(); }
};

}  // namespace engine
