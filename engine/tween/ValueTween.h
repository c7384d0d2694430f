#pragma once
// A tween of one value of type T read and written through a getter and a
// setter. The start value is read when the tween really starts (after its
// delay); a From tween reads its destination and jumps to its origin when
// From is set. Owned by the TweenManager; main thread only.

#include <functional>
#include <utility>

#include "engine/tween/TweenBase.h"
#include "engine/tween/TweenValueOps.h"

namespace engine {

template <class T>
class ValueTween final : public TweenBase {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  ValueTween(TweenManager& manager, Getter getter, Setter setter, const T& endValue, float duration)
      : TweenBase(manager), _setter(std::move(setter)), _getter(std::move(getter)), _endValue(endValue) {
    _duration = duration > 0.0f ? duration : 0.0f;
    _stepInLoop = &ValueTween::StepInLoop;
  }

  // Turns the tween around: it runs from `endValue` (added to the current
  // value when `relative`) to the current value, which it shows at once.
  bool ApplyFrom(bool relative) override {
    if (_flags.started || _fromSet) return true;
    const T current = _getter ? _getter() : T{};
    _start = relative ? current + _endValue : _endValue;
    _end = current;
    _fromSet = true;
    Write(_start);
    return true;
  }

  bool ApplySnapping(bool snapping) override {
    _snapping = snapping;
    Reconfigure();
    return true;
  }
  // Gives the tween a new, absolute end value. Before the tween starts only
  // the end changes (the start value is read when it starts); once started,
  // `snapStartValue` also takes the target's current value as the new start.
  // False for a tween turned around by From, which keeps its values.
  bool ChangeEndValue(const T& endValue, bool snapStartValue) {
    if (_fromSet) return false;
    _relative = false;
    _endValue = endValue;
    if (!_flags.started) return true;
    if (snapStartValue && _getter) _start = _getter();
    _end = endValue;
    _change = _end - _start;
    return true;
  }

  const T& StartValue() const { return _start; }
  const T& EndValue() const { return _end; }

  // The in-loop step of Advance done without its general checks or a virtual
  // call: the same order of target check, write and update callback. `dt` is
  // already clamped to be non-negative (the manager does that once per
  // update). Public so that the manager's frame loop can call the float
  // kind's directly (and have it inlined there).
  static bool StepInLoop(TweenBase& base, float dt) {
    auto& self = static_cast<ValueTween&>(base);
    double target, loopStart;
    if (!self.StepsInLoop(dt, target, loopStart)) return false;
    if (!self._plainStep) return CheckedStep(base, target, loopStart);
    // No user code runs before the write: the target has no liveness query,
    // there is no custom curve, and the setter is set (see PlainWrite).
    const float position = static_cast<float>(target - loopStart);
    self._fullPosition = target;
    self._position = position;
    // StepsInLoop found the length finite and positive.
    const float fraction = self.TimelineAt(self._loopIndex, position) / self._duration;
    // What ShowFraction comes to without a curve, increments or snapping.
    const float eased = Ease::Evaluate(self._ease, fraction, self._overshoot, self._period);
    if (!self._setter) __builtin_unreachable();
    self._setter(self._start + self._change * eased);
    if (self._onUpdate && !self._flags.killed) Invoke(self._onUpdate);
    return true;
  }

 protected:
  void Startup() override {
    if (!_fromSet) {
      _start = _getter ? _getter() : T{};
      _end = _relative ? _start + _endValue : _endValue;
    }
    _change = _end - _start;
    if (_speedBased) {
      const float speed = _duration;
      _duration = speed > 0.0f ? TweenLength(_change) / speed : 0.0f;
    }
  }

  void Render(int, float, int toLoop, float toPos, bool, bool) override { Show(toLoop, toPos); }
  bool PlainWrite() const override { return _setter && !_snapping; }

 private:
  // The in-loop step of a tween without _plainStep: the target is asked
  // first, and the write may run user code (a custom curve). Out of line, so
  // that the plain step keeps its values in registers.
  [[gnu::noinline]] static bool CheckedStep(TweenBase& base, double target, double loopStart) {
    auto& self = static_cast<ValueTween&>(base);
    if (!self.TargetAlive()) {
      self._manager->KillInternal(self, false);
      return true;
    }
    self._fullPosition = target;
    self._position = static_cast<float>(target - loopStart);
    // StepsInLoop found the length finite and positive.
    const float fraction = self.TimelineAt(self._loopIndex, self._position) / self._duration;
    self.ShowFraction(self._loopIndex, fraction, true);
    if (self._onUpdate && !self._flags.killed) Invoke(self._onUpdate);
    return true;
  }

  void Show(int toLoop, float toPos) {
    float fraction;
    if (_duration > 0.0f) {
      fraction = TimelineAt(toLoop, toPos) / _duration;
    } else {
      fraction = _flags.isComplete ? 1.0f : 0.0f;
      if (_flags.isComplete && _loopKind == LoopKind::Yoyo && (toLoop & 1) != 0) fraction = 0.0f;
    }
    ShowFraction(toLoop, fraction, false);
  }

  // Writes the value at `fraction` of loop `toLoop`. `targetChecked` says the
  // caller found the target alive and no user code has run since; a custom
  // curve is user code, so after one the target is asked again.
  void ShowFraction(int toLoop, float fraction, bool targetChecked) {
    bool ranCurve;
    const float eased = EvaluateEase(fraction, ranCurve);
    T value = _start + _change * eased;
    if (_loopKind == LoopKind::Incremental && toLoop > 0) value = value + _change * static_cast<float>(toLoop);
    Write(value, targetChecked && !ranCurve);
  }

  void Write(const T& value, bool targetChecked = false) {
    if (!_setter || !(targetChecked || TargetAlive())) return;
    _setter(_snapping ? TweenSnap(value) : value);
  }

  // What Render reads every frame first, right behind the base's fields.
  T _start{};
  T _change{};
  bool _snapping = false;
  bool _fromSet = false;
  Setter _setter;
  Getter _getter;
  T _endValue;
  T _end{};
};

}  // namespace engine
