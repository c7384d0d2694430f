#pragma once
// A designer asset listing dive phases in order; kept with the content,
// read by no run-time operation.

#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Object.h"
#include "variables/GameplayState.h"

namespace vesk {

class GameplaySequence : public engine::Object {
 public:
  explicit GameplaySequence(std::string name = {}) : engine::Object(std::move(name)) {}

  std::vector<GameplayState> gameplays;

  static void DeclareFields(engine::FieldListBuilder& f) { f.Add("gameplays", &GameplaySequence::gameplays); }
};

}  // namespace vesk
