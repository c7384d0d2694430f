#pragma once
// The common base of the variable-bound controls: a pressable widget that
// announces its value changes and tells whether its value differs from the
// one recorded when it was bound.
//
// Thread: main thread only.

#include "engine/core/CallbackList.h"
#include "ui/ClickableBehavior.h"

namespace vesk {

class SubmitBehavior : public ClickableBehavior {
 public:
  // Raised when the control is bound to a variable and whenever its value
  // changes. Handlers with an owner are dropped once it is gone.
  engine::CallbackList<> OnValueChanged;

  // The control's value differs from the one recorded when it was bound;
  // false in the base.
  virtual bool HasBeenModified() const { return false; }

  bool HasBinded() const { return _hasBinded; }

 protected:
  // Set once the control is bound to its variable.
  bool _hasBinded = false;
};

}  // namespace vesk
