#pragma once
// Sizes its own rectangle to the minimum or preferred size its object's
// layout sources report (a label's text, a layout group's children), per
// axis, during each layout rebuild. Changes of the fit ask for a rebuild
// through SetDirty.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/ui/FitMode.h"
#include "engine/ui/LayoutController.h"

namespace engine {

class ContentSizeFitter final : public Behaviour, public LayoutController {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  bool IsSelfController() const override { return true; }
  void SetDirty();

  static void DeclareFields(FieldListBuilder& f);

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 private:
  void Fit(int axis);
};

}  // namespace engine
