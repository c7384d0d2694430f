#pragma once
// What a component tells the layout about the size its object wants, per
// axis (0 width, 1 height), in canvas units. A negative value means "no
// opinion". Among the sources on one object the highest priority with an
// opinion wins (ties: the largest value); see LayoutUtility. The Calculate
// calls come before the reads in a rebuild, children before parents.

namespace engine {

class LayoutSource {
 public:
  virtual ~LayoutSource() = default;

  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinSize(int axis) const = 0;
  virtual float PreferredSize(int axis) const = 0;
  virtual float FlexibleSize(int axis) const = 0;
  virtual int LayoutPriority() const { return 0; }
  // True when the object should be left out of its parent's layout.
  virtual bool IgnoresLayout() const { return false; }
};

}  // namespace engine
