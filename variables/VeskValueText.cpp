/*
 * Formats floats and vectors as text; only CurrentFloat follows the device's culture, the rest use
 * the invariant one.
 */
#include "engine/services/Culture.h"
#include "engine/services/Services.h"
#include "variables/VeskValueText.h"

namespace vesk {

std::string VeskValueText::CurrentFloat(float value) {
  return engine::Services::Current().Culture().Current().ToString(value);
}

std::string VeskValueText::InvariantFloat(float value) { return engine::Culture::Invariant().ToString(value); }

std::string VeskValueText::Vector(const engine::Vector2& value) {
  // With a decimal comma the separators would be ambiguous, as in (1,0, 2,5).
  const engine::Culture& invariant = engine::Culture::Invariant();
  std::string text = "(";
  text += invariant.ToString(value.x, "F1");
  text += ", ";
  text += invariant.ToString(value.y, "F1");
  text += ')';
  return text;
}

std::string VeskValueText::Vector(const engine::Vector3& value) {
  const engine::Culture& invariant = engine::Culture::Invariant();
  std::string text = "(";
  text += invariant.ToString(value.x, "F1");
  text += ", ";
  text += invariant.ToString(value.y, "F1");
  text += ", ";
  // One decimal drops detail: 0.51 and 0.52 both give 0.5, so equal texts don't prove equal
  // vectors.
  text += invariant.ToString(value.z, "F1");
  text += ')';
  return text;
}

}  // namespace vesk
