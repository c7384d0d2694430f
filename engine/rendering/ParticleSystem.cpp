/*
 * Keeps one remaining lifetime per particle and moves the play state along with each Simulate
 * step. Play, Stop, Pause and Clear set flags or empty the lifetimes, on this system or through
 * ForTree on the child systems; Simulate then ages, emits and decides when playing has ended.
 * Timed emission and Emit both add through AddParticles, which adds nothing past maxParticles.
 */
#include "engine/rendering/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/rendering/Graphics.h"

namespace engine {

template <class Action>
void ParticleSystem::ForTree(bool withChildren, Action&& action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(false)) action(*system);
}

void ParticleSystem::Wake() { Graphics::Current().AddParticleSystem(*this); }
void ParticleSystem::OnRemoved() {
  if (Engine::Current()) Graphics::Current().RemoveParticleSystem(*this);
}

void ParticleSystem::OnEnable() {
  if (_main.playOnAwake) PlaySelf();
}

void ParticleSystem::PlaySelf() {
  // Resuming leaves the clock and the emission debt alone, so the cycle goes on where it was
  // paused.
  if (_paused) {
    _paused = false;
    return;
  }
  // A system that has stopped emitting but still has dying particles restarts its clock here and
  // keeps those particles.
  if (_playing && _emitting) return;
  _playing = true;
  _emitting = true;
  _time = 0.0f;
  _elapsed = 0.0f;
  _emitDebt = 0.0f;
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForTree(withChildren, [behavior](ParticleSystem& system) {
    // _playing stays set: Simulate clears it once no particle is left and runs the stop action
    // then. The pause must go too, because a paused system never gets that far.
    system._emitting = false;
    system._paused = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system._lifetimes.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& system) {
    if (system.IsAlive()) system._paused = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& system) { system._lifetimes.clear(); });
}

void ParticleSystem::AddParticles(int count) {
  // With a maximum of 1000 and 990 alive, a count of 25 adds 10; a negative count adds none.
  const int room = std::max(0, _main.maxParticles - ParticleCount());
  const int added = std::clamp(count, 0, room);
  // Room for the most the system holds at once: emitting then never allocates.
  const auto most = static_cast<std::size_t>(std::max(0, _main.maxParticles));
  if (added > 0 && _lifetimes.capacity() < most) _lifetimes.reserve(most);
  _lifetimes.insert(_lifetimes.end(), static_cast<std::size_t>(added), std::max(0.0f, _main.startLifetime));
}

void ParticleSystem::Emit(int count) { AddParticles(count); }

void ParticleSystem::Simulate(float seconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative steps.
  if (_paused || !(seconds > 0.0f)) return;
  const float dt = seconds * std::max(0.0f, _main.simulationSpeed);
  // Age first: particles born in this step live their full lifetime.
  for (float& life : _lifetimes) life -= dt;
  _lifetimes.erase(std::remove_if(_lifetimes.begin(), _lifetimes.end(), [](float life) { return life <= 0.0f; }),
                   _lifetimes.end());
  if (_playing) {
    const float before = _elapsed;
    _elapsed += dt;
    const float duration = std::max(_main.duration, 1e-4f);
    if (_emitting && _elapsed > _main.startDelay) {
      // Only the part of the step after the delay emits: with a delay of 0.5, a step from 0.25 to
      // 0.75 counts 0.25 seconds.
      const float activeFrom = std::max(before, _main.startDelay);
      float activeTo = _elapsed;
      if (!_main.loop) activeTo = std::min(activeTo, _main.startDelay + duration);
      if (_emission.enabled && activeTo > activeFrom) {
        const float rate = std::isfinite(_emission.rateOverTime) ? std::max(0.0f, _emission.rateOverTime) : 0.0f;
        _emitDebt += rate * (activeTo - activeFrom);
        // More than the system can hold is never owed.
        const float room = static_cast<float>(std::max(0, _main.maxParticles - ParticleCount()));
        if (!(_emitDebt <= room + 1.0f)) _emitDebt = room + 1.0f;
        // Whole particles are born now and the fraction waits: a debt of 2.5 adds 2 and carries
        // 0.5, so low rates still emit at short steps.
        const float whole = std::floor(_emitDebt);
        _emitDebt -= whole;
        AddParticles(static_cast<int>(whole));
      }
      const float cycle = _elapsed - _main.startDelay;
      if (!_main.loop && cycle >= duration) {
        _emitting = false;
        _time = duration;
      } else {
        _time = std::fmod(cycle, duration);
      }
    }
    // Reached only while playing, so particles from Emit on a stopped system trigger no stop
    // action. _playing drops first, which keeps the action to one run per play.
    if (!_emitting && _lifetimes.empty()) {
      _playing = false;
      RunStopAction();
    }
  }
}

void ParticleSystem::RunStopAction() {
  GameObject& object = GetGameObject();
  switch (_main.stopAction) {
    case ParticleSystemStopAction::None:
      break;
    case ParticleSystemStopAction::Disable:
      object.SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      Object::Destroy(&object);
      break;
    case ParticleSystemStopAction::Callback:
      object.SendMessage(kStoppedMessage);
      break;
  }
}

}  // namespace engine
