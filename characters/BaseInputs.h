#pragma once
// A character's own input source: a per-character copy of the touch state
// whose `touchDown` and `touchDeltaPosition` writes raise the character's
// own touch events on their edges. Abilities read only this type, so any
// source can drive any character.
//
// The three events are created on first access and owned by this component
// (destroyed with it). Thread: main thread only; events are dispatched
// synchronously inside the write that causes them.

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class VeskEvent;

class BaseInputs : public VeskBehavior {
 public:
  ~BaseInputs() override;

  VeskEvent& onTouchBegan();
  VeskEvent& onTouchEnded();
  VeskEvent& onTouchMoved();

  virtual bool touchDown() const { return _touchDown; }
  // false -> true dispatches onTouchBegan, true -> false onTouchEnded; the
  // same value raises nothing.
  virtual void touchDown(bool value);
  virtual engine::Vector2 touchDeltaPosition() const { return _touchDeltaPosition; }
  // Dispatches onTouchMoved while the touch is down and the value is not
  // zero (squared length at least 1e-10). In screen widths.
  virtual void touchDeltaPosition(const engine::Vector2& value);

  // Pixels.
  engine::Vector2 touchDeltaPositionScreen;
  engine::Vector2 touchInitialPositionScreen;
  // Screen fractions.
  engine::Vector2 touchInitialPositionViewport;
  engine::Vector2 touchPositionScreen;
  engine::Vector2 touchPositionViewport;

  static void DeclareFields(engine::FieldListBuilder& f) { VeskBehavior::DeclareFields(f); }

 protected:
  void OnRemoved() override;

 private:
  VeskEvent& Lazy(engine::Handle<VeskEvent>& event);

  engine::Handle<VeskEvent> _onTouchBegan;
  engine::Handle<VeskEvent> _onTouchEnded;
  engine::Handle<VeskEvent> _onTouchMoved;
  bool _touchDown = false;
  engine::Vector2 _touchDeltaPosition;
};

}  // namespace vesk
