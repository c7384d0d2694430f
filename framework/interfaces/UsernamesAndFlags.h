#pragma once
// The data asset of made-up player names and of flags by country, as the
// game flow uses it; the user interface fills in the rest.

#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/Object.h"

namespace vesk {

class UsernamesAndFlags : public engine::Object {
 public:
  explicit UsernamesAndFlags(std::string name = {}) : engine::Object(std::move(name)) {}
  static void DeclareFields(engine::FieldListBuilder&) {}

  // One name drawn without repetition until every name was used; "" when
  // there are none (with the warning "No Username to return!" in debug).
  virtual std::string GetRandomUsername() = 0;
};

}  // namespace vesk
