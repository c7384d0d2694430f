#pragma once
// A tuning-profile data asset, as the game flow uses it; the developer tools
// fill in the entries.

#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/Object.h"

namespace vesk {

class TweakProfile : public engine::Object {
 public:
  explicit TweakProfile(std::string name = {}) : engine::Object(std::move(name)) {}
  static void DeclareFields(engine::FieldListBuilder&) {}

  // Writes every entry's stored value into its variable (SmartRemote ones
  // skipped) and runs that variable's change notification.
  virtual void Init() = 0;
};

}  // namespace vesk
