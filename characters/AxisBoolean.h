#pragma once
// Three switches that select axes (replay sync, animation and movement
// settings).

#include "engine/core/FieldList.h"

namespace vesk {

struct AxisBoolean {
  bool x = false;
  bool y = false;
  bool z = false;

  AxisBoolean() = default;
  AxisBoolean(bool x_, bool y_, bool z_) : x(x_), y(y_), z(z_) {}

  static void DeclareFields(engine::FieldListBuilder& f) {
    f.Add("x", &AxisBoolean::x);
    f.Add("y", &AxisBoolean::y);
    f.Add("z", &AxisBoolean::z);
  }
};

}  // namespace vesk
