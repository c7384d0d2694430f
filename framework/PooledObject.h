#pragma once
// The marker of a pooled copy, and on a template the wish to have it pooled.
// A copy that lies in the level scene about to be unloaded returns itself to
// the pool when a level load begins (the game data's isLoadingLevel turns
// true), instead of being unloaded with the level.
//
// Thread: main thread only.

#include <cstdint>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class PooledObject : public VeskBehavior {
 public:
  // On a template: copies made when its pool is created by its first
  // handout; values below 1 count as 1.
  std::int32_t amount = 1;
  // On a copy: the template it was made from (set by the pool).
  engine::Handle<engine::Object> original;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Bound to isLoadingLevel; runs on each of its assignments while playing.
  void OnLoadingLevel();

 protected:
  void Wake() override;
};

}  // namespace vesk
