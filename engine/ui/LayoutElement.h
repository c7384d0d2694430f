#pragma once
// Overrides the sizes its object reports to layout groups: each value at or
// above 0 replaces what the object's other components say (-1: no override).
// `ignoreLayout` takes the object out of its parent's layout.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/ui/LayoutSource.h"

namespace engine {

class LayoutElement final : public Behaviour, public LayoutSource {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
  int layoutPriority = 1;

  float MinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
  float PreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
  float FlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
  int LayoutPriority() const override { return layoutPriority; }
  bool IgnoresLayout() const override { return ignoreLayout; }
  // Asks for a rebuild after changing the settings.
  void SetDirty();

  static void DeclareFields(FieldListBuilder& f);

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
};

}  // namespace engine
