#pragma once
// The data asset listing the configured effects; the feedback subsystem
// fills it in. The game data refers to it; nothing of the framework reads it.

#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/Object.h"

namespace vesk {

class FeedbacksList : public engine::Object {
 public:
  explicit FeedbacksList(std::string name = {}) : engine::Object(std::move(name)) {}
  static void DeclareFields(engine::FieldListBuilder&) {}
};

}  // namespace vesk
