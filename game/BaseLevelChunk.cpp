/*
 * Sorts a section's objects by layer and derives from them the box used to place it. GetBounds
 * works on the two lists GetGrounds leaves behind, so Init runs them in that order, and the box
 * goes stale once the section is moved, though its size holds.
 */
#include "game/BaseLevelChunk.h"

#include "engine/core/Transform.h"
#include "framework/VeskExtensions.h"
#include "framework/VeskUtilities.h"
#include "game/GameData.h"
#include "variables/VeskLayerMask.h"

namespace vesk {

namespace {

std::vector<engine::GameObject*> Objects(const std::vector<engine::Handle<engine::GameObject>>& handles) {
  std::vector<engine::GameObject*> objects;
  for (const engine::Handle<engine::GameObject>& handle : handles) {
    if (engine::GameObject* object = handle.Get()) objects.push_back(object);
  }
  return objects;
}

}  // namespace

void BaseLevelChunk::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("drawGizmos", &BaseLevelChunk::drawGizmos);
  f.Add("bounds", &BaseLevelChunk::bounds);
  f.Add("grounds", &BaseLevelChunk::grounds);
}

void BaseLevelChunk::Init() {
  GetGrounds();
  GetBounds();
}

void BaseLevelChunk::GetGrounds() {
  // Both lists are rebuilt from nothing, so repeated Init calls do not add duplicates.
  grounds.clear();
  _elements.clear();
  const GameData* data = gameData();
  // Without a mask every object becomes an element and the grounds stay empty.
  const bool hasMask = data != nullptr && data->groundLayerMask.Exists();
  for (engine::Transform* part : GetGameObject().GetComponentsInChildren<engine::Transform>()) {
    engine::GameObject* object = &part->GetGameObject();
    if (hasMask && VeskExtensions::IsInLayerMask(*object, data->groundLayerMask->value())) {
      grounds.emplace_back(object);
    } else {
      _elements.emplace_back(object);
    }
  }
}

void BaseLevelChunk::GetBounds() {
  _elementsBounds = VeskUtilities::GetChildrenBounds(Objects(_elements));
  const engine::Bounds ground = VeskUtilities::GetChildrenBounds(Objects(grounds));
  engine::Vector3 min = ground.min();
  engine::Vector3 max = ground.max();
  // Only height is merged: grounds from y -1 to 0 with elements from 0 to 4 give -1 to 4. Elements
  // overhanging in x or z do not lengthen the section.
  if (_elementsBounds.min().y < min.y) min.y = _elementsBounds.min().y;
  if (_elementsBounds.max().y > max.y) max.y = _elementsBounds.max().y;
  bounds.SetMinMax(min, max);
}

}  // namespace vesk
