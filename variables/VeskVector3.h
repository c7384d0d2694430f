#pragma once
// A 3-vector variable. Stored as the text x + ";" + y + ";" + z, in the same
// form as VeskVector2.

#include "engine/math/Vector3.h"
#include "variables/VeskVar.h"

namespace vesk {

class VeskVector3 : public VeskVar<engine::Vector3> {
 public:
  VeskVector3() = default;

  void Save() override;
  // Exactly 3 parts between ";" are read, a part that is no number as 0;
  // any other count leaves the saved value.
  void FetchSavedValue() override;
};

}  // namespace vesk
