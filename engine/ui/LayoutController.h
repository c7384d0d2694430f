#pragma once
// A component that places or sizes rectangles during a layout rebuild: the
// horizontal pass runs for every controller before the vertical one, parents
// before children. Self controllers (size fitters) size their own rectangle
// and run before the other controllers of the same object.

namespace engine {

class LayoutController {
 public:
  virtual ~LayoutController() = default;

  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  virtual bool IsSelfController() const { return false; }
};

}  // namespace engine
