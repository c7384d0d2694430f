#pragma once
// A particle system as a simulation of particle counts and lifetimes (the
// presenter draws the particles; positions are its business). Simulated once
// per frame in the Draw phase while its object is active, on scaled or
// unscaled time as the main module says.
//
// Life cycle: Play starts (or resumes) emission; a non-looping system stops
// emitting after `duration`; Stop ends emission. Once a playing system emits
// no more and its last particle has died it is stopped, and its stop action
// runs once (see ParticleSystemStopAction). Play and Stop act on the systems
// of the child objects too unless `withChildren` is false. With `playOnAwake`
// the system starts each time it is enabled.
//
// Thread: main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/rendering/ParticleSystemEmissionModule.h"
#include "engine/rendering/ParticleSystemMainModule.h"
#include "engine/rendering/ParticleSystemStopBehavior.h"

namespace engine {

class ParticleSystem final : public Behaviour {
 public:
  static constexpr const char* kStoppedMessage = "OnParticlesStopped";

  ParticleSystemMainModule& Main() { return _main; }
  const ParticleSystemMainModule& Main() const { return _main; }
  ParticleSystemEmissionModule& Emission() { return _emission; }
  const ParticleSystemEmissionModule& Emission() const { return _emission; }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  // Removes every live particle; playing state unchanged.
  void Clear(bool withChildren = true);
  // Adds `count` particles now (capped at maxParticles); they live
  // startLifetime seconds even when the system is not playing.
  void Emit(int count);
  // Advances this system alone by `seconds` of its own time (tests and the
  // frame simulation).
  void Simulate(float seconds);

  bool IsPlaying() const { return _playing && !_paused; }
  bool IsEmitting() const { return _emitting && !_paused; }
  bool IsPaused() const { return _paused; }
  bool IsStopped() const { return !_playing && !_paused && _lifetimes.empty(); }
  bool IsAlive() const { return _playing || !_lifetimes.empty(); }
  int ParticleCount() const { return static_cast<int>(_lifetimes.size()); }
  // Seconds into the current cycle (0..duration).
  float PlaybackTime() const { return _time; }

  static void DeclareFields(FieldListBuilder& f) {
    Behaviour::DeclareFields(f);
    f.Add("main", &ParticleSystem::_main);
    f.Add("emission", &ParticleSystem::_emission);
  }

 protected:
  void Wake() override;
  void OnEnable() override;
  void OnRemoved() override;

 private:
  template <class Action>
  void ForTree(bool withChildren, Action&& action);
  void PlaySelf();
  void AddParticles(int count);
  void RunStopAction();

  ParticleSystemMainModule _main;
  ParticleSystemEmissionModule _emission;
  bool _playing = false;
  bool _emitting = false;
  bool _paused = false;
  float _time = 0.0f;
  // Time since Play, delay included; drives the end of non-looping emission.
  float _elapsed = 0.0f;
  float _emitDebt = 0.0f;
  // Remaining life of each particle, in seconds.
  std::vector<float> _lifetimes;
};

}  // namespace engine
