/*
 * Turns each frame's raw duration into running scaled and unscaled totals and deals the scaled
 * part out in fixed steps. BeginFrame fills the accumulator, then BeginFixedStep takes one step
 * from it per call until it returns false. EndFixedStep must follow each step, or DeltaTime()
 * keeps answering the fixed step.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Time::Time(const Clock& clock) : _clock(clock), _startReal(clock.Now()) {}

Time& Time::Current() {
  Engine* engine = Engine::Current();
  assert(engine != nullptr);
  return engine->GetTime();
}

double Time::RealtimeSinceStartup() const { return _clock.Now() - _startReal; }

void Time::SetTimeScale(double scale) {
  // std::clamp would let NaN through, since its comparisons are all false.
  if (std::isnan(scale)) {
    Log::Warning("Time scale is not a number; ignored");
    return;
  }
  _timeScale = std::clamp(scale, 0.0, kMaximumTimeScale);
}

void Time::SetFixedDeltaTime(double seconds) {
  if (std::isnan(seconds)) {
    Log::Warning("Fixed step is not a number; ignored");
    return;
  }
  _fixedDeltaTime = std::max(seconds, kMinimumFixedDeltaTime);
}

double Time::TargetFrameInterval() const {
  return _targetFrameRate > 0 ? 1.0 / _targetFrameRate : 1.0 / 60.0;
}

void Time::BeginFrame(double unscaledDeltaTime) {
  // The negated tests also catch NaN, which would otherwise stay in the sums for good.
  if (!(unscaledDeltaTime > 0.0) && _frameCount == 0) unscaledDeltaTime = TargetFrameInterval();
  if (!(unscaledDeltaTime >= 0.0)) unscaledDeltaTime = 0.0;
  ++_frameCount;
  _unscaledDeltaTime = unscaledDeltaTime;
  _deltaTime = unscaledDeltaTime * _timeScale;
  _time += _deltaTime;
  _unscaledTime += _unscaledDeltaTime;
  _fixedAccumulator += _deltaTime;
}

bool Time::BeginFixedStep() {
  // A tiny tolerance so that a frame of exactly one step runs that step
  // despite rounding in the accumulated sum.
  if (_fixedAccumulator + 1e-9 < _fixedDeltaTime) return false;
  // With a 0.02 s step, a 0.05 s frame runs two steps and carries 0.01 s over.
  _fixedAccumulator = std::max(0.0, _fixedAccumulator - _fixedDeltaTime);
  _fixedTime += _fixedDeltaTime;
  _inFixedStep = true;
  return true;
}

void Time::EndFixedStep() { _inFixedStep = false; }

}  // namespace engine
