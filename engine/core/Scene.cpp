/*
 * Keeps a scene's root list in order, finding, removing and repositioning entries by address.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

void Scene::RemoveRoot(GameObject& object) { std::erase(_roots, &object); }

int Scene::RootIndex(const GameObject& object) const {
  auto it = std::find(_roots.begin(), _roots.end(), &object);
  return it == _roots.end() ? -1 : static_cast<int>(it - _roots.begin());
}

void Scene::MoveRoot(GameObject& object, int index) {
  const int current = RootIndex(object);
  if (current < 0) return;
  // Clamped to the last place after removal: in A, B, C, moving A to 2 gives B, C, A.
  const int target = std::clamp(index, 0, static_cast<int>(_roots.size()) - 1);
  _roots.erase(_roots.begin() + current);
  _roots.insert(_roots.begin() + target, &object);
}

}  // namespace engine
