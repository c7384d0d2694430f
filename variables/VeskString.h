#pragma once
// A text variable, stored as a text. C++ texts have no absent state: a text
// variable without a value holds the empty text.

#include <string>

#include "variables/VeskVar.h"

namespace vesk {

class VeskString : public VeskVar<std::string> {
 public:
  VeskString() = default;

  void Save() override;
  void FetchSavedValue() override;
};

}  // namespace vesk
