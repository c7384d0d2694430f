#pragma once
// Field marker (engine/core/FieldMarker.h): the designers' editor fills this
// component-reference field by itself, from where `strategy` says. Changes
// nothing at run time.
//
//   f.Add("body", &Diver::body).Mark(GetAttribute{GetStrategy::ChildrenNotSelf});

#include "engine/core/FieldMarker.h"
#include "framework/attributes/GetStrategy.h"

namespace vesk {

class GetAttribute : public engine::FieldMarker {
 public:
  GetAttribute() = default;
  explicit GetAttribute(GetStrategy strategy_) : strategy(strategy_) {}

  GetStrategy strategy = GetStrategy::Self;
};

}  // namespace vesk
