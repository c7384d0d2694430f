#pragma once
// The base of the variable-bound controls, as the theme widgets use it; the
// user interface fills in the binding.
//
// Thread: main thread only.

#include "engine/core/CallbackList.h"
#include "framework/interfaces/ClickableBehavior.h"

namespace vesk {

class SubmitBehavior : public ClickableBehavior {
 public:
  // Raised when the control is bound to a variable and whenever its value
  // changes. Handlers with an owner are dropped once it is gone.
  engine::CallbackList<> OnValueChanged;

  // The control's value differs from the one recorded when it was bound.
  virtual bool HasBeenModified() const { return false; }
};

}  // namespace vesk
