#pragma once
// One saved value of a tuning profile: the variable, its asset name and
// its value as text (TweakValueText forms).
//
// Thread: main thread only.

#include <optional>
#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "variables/VeskDataAsset.h"

namespace vesk {

struct TweakData {
  std::string name;
  std::string value;
  engine::Handle<VeskDataAsset> veskVar;
  bool isVeskEnum = false;

  TweakData() = default;
  // Takes the variable's name, kind and current value.
  explicit TweakData(VeskDataAsset* variable);

  static void DeclareFields(engine::FieldListBuilder& f);

  // Writes `value` into the variable, then, while the application runs,
  // runs its change notification. Nothing without a variable or when the
  // text does not convert (a stored member name that is no longer one).
  void Load();
  // `value` := the variable's current value (unchanged without one).
  void Reset();
  // The variable's current value as text, or nullopt.
  std::optional<std::string> GetVeskVarValue() const;
};

}  // namespace vesk
