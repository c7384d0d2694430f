#pragma once
// A designer link from an object of a level track to its section; nothing
// in the track kit reads or writes it.
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"
#include "game/BaseLevelChunk.h"

namespace vesk {

class BaseLevelElement : public VeskBehavior {
 public:
  engine::Handle<BaseLevelChunk> levelChunk;

  static void DeclareFields(engine::FieldListBuilder& f) {
    VeskBehavior::DeclareFields(f);
    f.Add("levelChunk", &BaseLevelElement::levelChunk);
  }
};

}  // namespace vesk
