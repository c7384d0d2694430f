#pragma once
// The data asset of the interface's colours by name and its default font,
// as the game flow uses it; the user interface fills in the rest.

#include <string>
#include <string_view>

#include "engine/core/FieldList.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace vesk {

class UITheme : public engine::Object {
 public:
  explicit UITheme(std::string name = {}) : engine::Object(std::move(name)) {}
  static void DeclareFields(engine::FieldListBuilder&) {}

  // The colour stored under `colorName`; an unknown name logs the warning
  // "The color '" + colorName + "' wasn't found!" with the theme as context
  // and gives (0, 0, 0, 0).
  virtual engine::Color GetColor(std::string_view colorName) = 0;
};

}  // namespace vesk
