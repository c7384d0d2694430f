#pragma once
// Frame time of an engine context. All values are seconds.
//
// - scaled frame time = unscaled frame time x time scale; the time scale is
//   clamped to [0, 100];
// - the fixed step is never below 1e-4 s; fixed steps run for the scaled time
//   that accumulates, so a time scale of 0 runs none;
// - inside a fixed step, DeltaTime() answers the fixed step and
//   UnscaledDeltaTime() the real time one step stands for (step / scale), so
//   the steps of a frame add up to the frame's scaled and unscaled time;
// - the first frame's unscaled time is the clock's, or one target-frame
//   interval when the clock reports none, so it is always > 0;
// - FrameCount() is 0 until the first frame begins and n during the n-th.
//
// Thread: main thread only.

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr double kMinimumFixedDeltaTime = 1e-4;
  static constexpr double kMaximumTimeScale = 100.0;
  static constexpr double kDefaultFixedDeltaTime = 0.02;
  // Frames per second the app paces itself to when nothing sets it; 0 or a
  // negative value means "as fast as possible".
  static constexpr int kDefaultTargetFrameRate = 60;

  // The current context's time. The context must exist.
  static Time& Current();

  double DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
  double UnscaledDeltaTime() const {
    if (!_inFixedStep) return _unscaledDeltaTime;
    return _timeScale > 0.0 ? _fixedDeltaTime / _timeScale : 0.0;
  }
  // Scaled time since the first frame began (at the start of this frame).
  double TimeSinceStart() const { return _inFixedStep ? _fixedTime : _time; }
  double UnscaledTime() const { return _unscaledTime; }
  // Real time since the context was made; moves within a frame with the clock.
  double RealtimeSinceStartup() const;
  std::int64_t FrameCount() const { return _frameCount; }

  double TimeScale() const { return _timeScale; }
  // Clamped to [0, 100]; a value that is not a number is ignored with a warning.
  void SetTimeScale(double scale);

  double FixedDeltaTime() const { return _fixedDeltaTime; }
  // Never below 1e-4 s; a value that is not a number is ignored with a warning.
  void SetFixedDeltaTime(double seconds);
  double FixedTime() const { return _fixedTime; }
  bool InFixedTimeStep() const { return _inFixedStep; }

  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
  // Seconds per frame at the target rate; 1/60 s when unlimited.
  double TargetFrameInterval() const;

 private:
  friend class Engine;
  explicit Time(const class Clock& clock);
  void BeginFrame(double unscaledDeltaTime);
  // True while another fixed step is due this frame; enters it.
  bool BeginFixedStep();
  void EndFixedStep();

  const Clock& _clock;
  double _startReal = 0.0;
  double _deltaTime = 0.0;
  double _unscaledDeltaTime = 0.0;
  double _time = 0.0;
  double _unscaledTime = 0.0;
  double _timeScale = 1.0;
  double _fixedDeltaTime = kDefaultFixedDeltaTime;
  double _fixedTime = 0.0;
  double _fixedAccumulator = 0.0;
  bool _inFixedStep = false;
  std::int64_t _frameCount = 0;
  int _targetFrameRate = kDefaultTargetFrameRate;
};

}  // namespace engine
