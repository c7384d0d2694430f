#pragma once
// A 2-vector variable. Stored as the text x + ";" + y, each component in the
// general 7-digit form of the device's current number format (stored files
// rely on that form; a text written under a comma format reads back only
// under the same format).

#include "engine/math/Vector2.h"
#include "variables/VeskVar.h"

namespace vesk {

class VeskVector2 : public VeskVar<engine::Vector2> {
 public:
  VeskVector2() = default;

  void Save() override;
  // Exactly 2 parts between ";" are read, a part that is no number as 0;
  // any other count leaves the saved value.
  void FetchSavedValue() override;
};

}  // namespace vesk
