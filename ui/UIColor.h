#pragma once
// One named colour of the interface theme: the form in which the theme's
// colours by name are kept in designer data.

#include <string>

#include "engine/core/FieldList.h"
#include "engine/math/Color.h"

namespace vesk {

struct UIColor {
  std::string name;
  engine::Color color;

  static void DeclareFields(engine::FieldListBuilder& f) {
    f.Add("name", &UIColor::name);
    f.Add("color", &UIColor::color);
  }
};

}  // namespace vesk
