/*
 * Hooks one TweenManager into three phases of the engine's frame. The handlers share one lambda
 * that reads the time when it runs, so each phase passes on the deltas of that moment.
 */
#include "engine/tween/EngineTweens.h"

#include <cassert>

#include "engine/core/Time.h"

namespace engine {

EngineTweens::EngineTweens(Engine& engine) : _engine(engine) {
  auto advance = [this](UpdateKind kind) {
    Time& time = _engine.GetTime();
    _manager.Update(kind, static_cast<float>(time.DeltaTime()), static_cast<float>(time.UnscaledDeltaTime()));
  };
  _handlers[0] = _engine.AddPhaseHandler(FramePhase::FixedTweens, [advance] { advance(UpdateKind::Fixed); });
  _handlers[1] = _engine.AddPhaseHandler(FramePhase::Tweens, [advance] { advance(UpdateKind::Normal); });
  _handlers[2] = _engine.AddPhaseHandler(FramePhase::LateTweens, [advance] { advance(UpdateKind::Late); });
}

EngineTweens::~EngineTweens() {
  // The handlers hold `this`, so they must go before _manager is destroyed.
  for (Engine::PhaseHandlerId id : _handlers) _engine.RemovePhaseHandler(id);
}

TweenManager& EngineTweens::Current() {
  Engine* engine = Engine::Current();
  assert(engine != nullptr && "no engine context exists");
  return Of(*engine);
}

}  // namespace engine
