/*
 * Builds one engine sequence out of a list of step records and plays it as the object's life, the
 * game state and callers demand. CreateSequence is the centre: Wake or Start make the first
 * attempt, and Play, PlayForward, PlayBackwards and Restart call it again when no sequence is
 * alive. It saves or restores the targets, makes a tween of each usable step, sets callbacks,
 * loops and delay, and starts the whole. The tween handle tells whether a sequence is alive,
 * _tweenCreated that the first attempt is over, and _hasSaved that there is a state to restore.
 */
#include "feedback/sequence/TweenSequence.h"

#include <cassert>
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/BaseGameData.h"
#include "game/GameData.h"
#include "variables/VeskGameState.h"

namespace vesk {

// A new component starts with one default step instead of an empty list.
TweenSequence::TweenSequence() { tweens.emplace_back(); }

// Registers the settings only; run-time state such as the live sequence, _tweenCreated and
// _playCount is left out.
void TweenSequence::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("updateType", &TweenSequence::updateType);
  f.Add("isSpeedBased", &TweenSequence::isSpeedBased);
  f.Add("hasOnStart", &TweenSequence::hasOnStart);
  f.Add("hasOnPlay", &TweenSequence::hasOnPlay);
  f.Add("hasOnUpdate", &TweenSequence::hasOnUpdate);
  f.Add("hasOnStepComplete", &TweenSequence::hasOnStepComplete);
  f.Add("hasOnComplete", &TweenSequence::hasOnComplete);
  f.Add("hasOnTweenCreated", &TweenSequence::hasOnTweenCreated);
  f.Add("hasOnRewind", &TweenSequence::hasOnRewind);
  f.Add("isActive", &TweenSequence::isActive);
  f.Add("isVisible", &TweenSequence::isVisible);
  f.Add("autoPlay", &TweenSequence::autoPlay);
  f.Add("autoKill", &TweenSequence::autoKill);
  f.Add("targetIsSelf", &TweenSequence::targetIsSelf);
  f.Add("targetGO", &TweenSequence::targetGO);
  f.Add("tweenTargetIsTargetGO", &TweenSequence::tweenTargetIsTargetGO);
  f.Add("delay", &TweenSequence::delay);
  f.Add("loopType", &TweenSequence::loopType);
  f.Add("loops", &TweenSequence::loops);
  f.Add("id", &TweenSequence::id);
  f.Add("isTimeScaleIndependent", &TweenSequence::isTimeScaleIndependent);
  f.Add("restartOnEnable", &TweenSequence::restartOnEnable);
  f.Add("resumeOnEnable", &TweenSequence::resumeOnEnable);
  f.Add("pauseOnDisable", &TweenSequence::pauseOnDisable);
  f.Add("killOnDisable", &TweenSequence::killOnDisable);
  f.Add("playOnGameState", &TweenSequence::playOnGameState);
  f.Add("gameState", &TweenSequence::gameState);
  f.Add("restartOnGameState", &TweenSequence::restartOnGameState);
  f.Add("resumeOnGameState", &TweenSequence::resumeOnGameState);
  f.Add("pauseOnDifferentGameState", &TweenSequence::pauseOnDifferentGameState);
  f.Add("killOnDifferentGameState", &TweenSequence::killOnDifferentGameState);
  f.Add("enableOnGameState", &TweenSequence::enableOnGameState);
  f.Add("disableOnDifferentGameState", &TweenSequence::disableOnDifferentGameState);
  f.Add("tweens", &TweenSequence::tweens);
  f.Add("globalAnimationType", &TweenSequence::globalAnimationType);
  f.Add("globalDelay", &TweenSequence::globalDelay);
  f.Add("globalDuration", &TweenSequence::globalDuration);
  f.Add("globalEaseType", &TweenSequence::globalEaseType);
  f.Add("globalOvershoot", &TweenSequence::globalOvershoot);
  f.Add("globalAmplitude", &TweenSequence::globalAmplitude);
  f.Add("globalPeriod", &TweenSequence::globalPeriod);
  f.Add("globalLoopType", &TweenSequence::globalLoopType);
  f.Add("globalLoops", &TweenSequence::globalLoops);
  f.Add("globalIsRelative", &TweenSequence::globalIsRelative);
  f.Add("globalIsFrom", &TweenSequence::globalIsFrom);
  f.Add("globalIsActive", &TweenSequence::globalIsActive);
  f.Add("globalIsSpeedBased", &TweenSequence::globalIsSpeedBased);
  f.Add("globalOptionalRotationMode", &TweenSequence::globalOptionalRotationMode);
  f.Add("globalEndValueFloat", &TweenSequence::globalEndValueFloat);
  f.Add("globalEndValueV3", &TweenSequence::globalEndValueV3);
  f.Add("globalEndValueV2", &TweenSequence::globalEndValueV2);
  f.Add("globalEndValueColor", &TweenSequence::globalEndValueColor);
  f.Add("globalEndValueString", &TweenSequence::globalEndValueString);
  f.Add("globalEndValueTransform", &TweenSequence::globalEndValueTransform);
}

namespace {

// Per engine context, so listeners never outlive the objects they were bound
// with when a context is thrown away.
struct ResetEvent {
  engine::CallbackList<TweenSequence*> listeners;
};

}  // namespace

// The list is shared by all TweenSequence components of the current engine context, not kept per
// component. A context must be current when this is called.
engine::CallbackList<TweenSequence*>& TweenSequence::OnReset() {
  engine::Engine* context = engine::Engine::Current();
  assert(context != nullptr && "TweenSequence::OnReset needs an engine context");
  return context->State<ResetEvent>().listeners;
}

void TweenSequence::Dispatch_OnReset(TweenSequence* anim) {
  if (OnReset().Count() > 0) OnReset().Invoke(anim);
}

engine::TweenManager& TweenSequence::Tweens() const { return engine::EngineTweens::Current(); }

bool TweenSequence::IsApplicationPlaying() const { return engine::Application::Current().IsPlaying(); }

// Answers false when there is no game data or it has no state, so a sequence tied to a game state
// is not built during play in that case.
bool TweenSequence::IsInGameState() const {
  GameData* data = gameData();
  if (data == nullptr || !data->gameState.Exists()) return false;
  return data->gameState->value() == gameState;
}

// --- lifecycle ---

void TweenSequence::Wake() {
  if (!gameDataAsset.Exists()) {
    // Only a component that follows the global game data listens to its
    // state; one whose game data was set in the editor never does.
    GameData* global = dynamic_cast<GameData*>(BaseGameData::Instance());
    gameDataAsset = global;
    if (global != nullptr && global->gameState.Exists()) {
      // CreateSequence looks the game data up again if it is still missing, but the state listener
      // is bound only here.
      global->gameState->BindListener(this, &TweenSequence::OnGameState);
    }
  }
  if (!isActive) return;
  // Steps that are switched off count too. Returning leaves _tweenCreated false, which is what
  // lets Start make the build.
  for (const TweenSequenceData& step : tweens) {
    // Its end object may not be placed yet: the start builds instead.
    if (step.animationType == AnimationType::Move && step.useTargetAsV3) return;
  }
  CreateSequence();
  // Set even when CreateSequence declined, as it does during play without autoPlay. From now on a
  // Play or Restart gets past that check and can build.
  _tweenCreated = true;
}

void TweenSequence::Start() {
  if (_tweenCreated || !isActive) return;
  CreateSequence();
  _tweenCreated = true;
}

void TweenSequence::OnEnable() {
  if (_firstOnEnable && autoPlay) {
    // The wake-time build already plays.
    _firstOnEnable = false;
    return;
  }
  // Reached on later enables, and on the first one when autoPlay is off.
  if (playOnGameState && !IsInGameState()) return;
  if (restartOnEnable) Restart();
  if (resumeOnEnable) Play();
}

void TweenSequence::OnDisable() {
  if (pauseOnDisable) Pause();
  if (killOnDisable) ResetKill();
}

void TweenSequence::OnRemoved() {
  // The targets are put back only if a sequence is still alive; after one that has finished and
  // been killed they stay where it left them.
  if (tween.IsActive()) ResetKill();
  tween = engine::Sequence();
}

void TweenSequence::OnGameState() {
  if (!playOnGameState) return;
  if (IsInGameState()) {
    // OnDisable does not unbind the listener, so this also runs for an inactive object, which is
    // how enableOnGameState can bring it back. Activating it calls OnEnable, whose own restart and
    // resume settings then apply as well.
    if (restartOnGameState) Restart();
    if (resumeOnGameState) Play();
    if (enableOnGameState) GetGameObject().SetActive(true);
  } else {
    // Deactivation comes last; the OnDisable it causes then applies pauseOnDisable and
    // killOnDisable in turn.
    if (pauseOnDifferentGameState) Pause();
    if (killOnDifferentGameState) ResetKill();
    if (disableOnDifferentGameState) GetGameObject().SetActive(false);
  }
}

// --- play controls ---

void TweenSequence::Play() {
  // The build may decline, for example in the wrong game state, and then the handle is still empty
  // at the next line.
  if (!tween.IsActive()) CreateSequence();
  tween.Play();
}

void TweenSequence::PlayBackwards() {
  if (!tween.IsActive()) CreateSequence();
  tween.PlayBackwards();
}

void TweenSequence::PlayForward() {
  if (!tween.IsActive()) CreateSequence();
  tween.PlayForward();
}

void TweenSequence::Pause() { tween.Pause(); }

void TweenSequence::TogglePause() { tween.TogglePause(); }

void TweenSequence::Complete() { tween.Complete(); }

void TweenSequence::Rewind() {
  _playCount = -1;
  const std::vector<TweenSequence*> all = GetGameObject().GetComponents<TweenSequence>();
  // Rewinds every TweenSequence on this object, not just this one, from the last component to the
  // first. Where two of them move the same property, the first component's starting value is
  // therefore the one that remains.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    engine::Sequence& sequence = (*it)->tween;
    if (sequence.IsActive() && sequence.IsInitialized()) sequence.Rewind(true);
  }
}

void TweenSequence::Restart(bool /*fromHere*/) {
  _playCount = -1;
  if (tween.IsActive()) {
    tween.Restart(true);
  } else {
    // A successful build starts the sequence itself, so no Play is needed after it.
    CreateSequence();
  }
}

void TweenSequence::Kill(bool complete) {
  // Forget the handle first: a completion callback may build a new sequence.
  engine::Sequence killed = tween;
  tween = engine::Sequence();
  killed.Kill(complete);
}

void TweenSequence::ResetKill() {
  // The sequence is completed, not just stopped, and Restore comes afterwards, so the targets end
  // in their saved state and not at the end values. Restore runs even when no sequence was alive.
  if (tween.IsActive()) Kill(true);
  tween = engine::Sequence();
  Restore();
}

// --- the build ---

void TweenSequence::CreateSequence() {
  const bool playing = IsApplicationPlaying();
  // Without autoPlay the first attempt, from Wake or Start, ends here; later calls pass because
  // _tweenCreated is set by then. Outside play neither this check nor the next one applies.
  if (!_tweenCreated && !autoPlay && playing) return;
  if (playOnGameState && playing && !IsInGameState()) return;

  // A sequence still alive from an earlier build would fight the new one
  // over the same targets: it goes first, where it stands (the restore below
  // puts the targets back).
  if (tween.IsActive()) {
    engine::Sequence previous = tween;
    tween = engine::Sequence();
    previous.Kill(false);
  }
  // Once a state has been saved, a rebuild returns to it and does not save again: saving now would
  // record the targets wherever the previous sequence left them, and each rebuild would start from
  // there.
  if (_hasSaved) {
    Restore();
  } else {
    Save();
  }
  if (!gameDataAsset.Exists()) gameDataAsset = dynamic_cast<GameData*>(BaseGameData::Instance());

  tween = Tweens().CreateSequence();

  _tweenTarget = targetIsSelf ? &GetGameObject() : targetGO.Get();
  if (!_tweenTarget.Exists()) {
    const std::string name = GetGameObject().Name();
    engine::Log::Warning(targetIsSelf
                             ? name + " :: This TweenSequence's owner is NULL"
                             : name + " :: This TweenSequence's target object is unset: the tween will not be created.",
                         &GetGameObject());
    return;
  }

  // Tells two outcomes of CreateStepTween apart: an inactive tween alone skips that step, while
  // this flag gives up the whole build.
  _stepFailed = false;
  for (std::size_t index = 0; index < tweens.size(); ++index) {
    TweenSequenceData& step = tweens[index];
    if (!step.isValid) {
      std::string kind(TweenSequenceData::NameOf(step.animationType));
      if (kind.empty()) kind = std::to_string(static_cast<int>(step.animationType));
      engine::Log::Warning("Tween " + step.title + " " + kind + " at index " + std::to_string(index) +
                               " is invalid so ignored",
                           this);
      continue;
    }
    if (!step.isActive) continue;
    // The forced type is written into the step itself before its tween is made, so it replaces the
    // step's own choice for good.
    if (step.forcedTargetType != TargetType::Unset) step.targetType = step.forcedTargetType;
    engine::Tween made = CreateStepTween(step);
    if (_stepFailed) {
      // The build stops at a step whose target is of the wrong kind and
      // leaves no sequence: the part built so far (never configured or
      // started) goes with its steps' tweens, so nothing plays it later.
      if (made.IsActive()) made.Kill(false);
      step.tween = engine::Tween();
      engine::Sequence failed = tween;
      tween = engine::Sequence();
      failed.Kill(false);
      return;
    }
    if (!made.IsActive()) continue;
    SetTweenSettings(step);
    // A linked step runs alongside the one before it; any other waits for what is already there.
    // With A of 1 second, B linked of 0.5 and C not linked, A and B start at 0 and C at 1.
    if (step.isLinked) {
      tween.Join(made);
    } else {
      tween.Append(made);
    }
  }

  // Callbacks, loops, clock and delay all go on before Play, so the sequence does not start
  // without them.
  SetSequenceCallbacks();
  tween.SetLoops(loops, loopType);
  tween.SetUpdate(updateType, isTimeScaleIndependent);
  tween.SetDelay(delay);
  if (autoKill) {
    // On completion the owner drops its handle, so the next Play or Restart builds anew. With
    // autoKill off the finished sequence stays alive and Restart can reuse it. The handle covers
    // an owner removed before the end.
    engine::Handle<TweenSequence> self(this);
    tween.OnComplete(
        [self] {
          if (TweenSequence* owner = self.Get()) owner->Kill();
        },
        engine::TweenTarget::Of(*this));
  } else {
    tween.SetAutoKill(false);
  }
  tween.Play();
  // Raised after Play and on every successful build, so listeners find the new sequence in place
  // and are called again after a rebuild.
  if (hasOnTweenCreated) onTweenCreated.Invoke();
}

void TweenSequence::SetSequenceCallbacks() {
  using Event = engine::CallbackList<> TweenSequence::*;
  using Setter = engine::Tween& (engine::Tween::*)(std::function<void()>, engine::TweenTarget);
  struct Binding {
    bool has;
    Event event;
    Setter setter;
  };
  // Pairs each switch with its event and the engine call that hooks it up, so one loop serves all
  // six. An event whose switch is off is cleared, which also drops listeners that code had added
  // to it; turn the switch on before the build to keep them.
  const Binding bindings[] = {
      {hasOnStart, &TweenSequence::onStart, &engine::Tween::OnStart},
      {hasOnPlay, &TweenSequence::onPlay, &engine::Tween::OnPlay},
      {hasOnUpdate, &TweenSequence::onUpdate, &engine::Tween::OnUpdate},
      {hasOnStepComplete, &TweenSequence::onStepComplete, &engine::Tween::OnStepComplete},
      {hasOnComplete, &TweenSequence::onComplete, &engine::Tween::OnComplete},
      {hasOnRewind, &TweenSequence::onRewind, &engine::Tween::OnRewind},
  };
  engine::Handle<TweenSequence> self(this);
  for (const Binding& binding : bindings) {
    if (!binding.has) {
      (this->*binding.event).Clear();
      continue;
    }
    // The event is reached through the handle at each call, so a component
    // gone meanwhile is never touched.
    const Event event = binding.event;
    (tween.*binding.setter)(
        [self, event] {
          if (TweenSequence* component = self.Get()) (component->*event).Invoke();
        },
        engine::TweenTarget::Of(*this));
  }
}

// Picks the maker for the step's kind. None, or a number outside the enum, gives an empty tween,
// which CreateSequence leaves out of the sequence. A new kind needs a case here or its steps are
// silently skipped.
engine::Tween TweenSequence::CreateStepTween(TweenSequenceData& data) {
  switch (data.animationType) {
    case AnimationType::Move: return CreateMoveTween(data);
    case AnimationType::LocalMove: return CreateLocalMoveTween(data);
    case AnimationType::Rotate: return CreateRotateTween(data);
    case AnimationType::LocalRotate: return CreateLocalRotateTween(data);
    case AnimationType::Scale: return CreateScaleTween(data);
    case AnimationType::Color: return CreateColorTween(data);
    case AnimationType::Fade: return CreateFadeTween(data);
    case AnimationType::Text: return CreateTextTween(data);
    case AnimationType::PunchPosition: return CreatePunchPositionTween(data);
    case AnimationType::PunchRotation: return CreatePunchRotationTween(data);
    case AnimationType::PunchScale: return CreatePunchScaleTween(data);
    case AnimationType::ShakePosition: return CreateShakePositionTween(data);
    case AnimationType::ShakeRotation: return CreateShakeRotationTween(data);
    case AnimationType::ShakeScale: return CreateShakeScaleTween(data);
    case AnimationType::CameraAspect: return CreateCameraAspectTween(data);
    case AnimationType::CameraBackgroundColor: return CreateCameraBackgroundColorTween(data);
    case AnimationType::CameraFieldOfView: return CreateCameraFieldOfViewTween(data);
    case AnimationType::CameraOrthoSize: return CreateCameraOrthoSizeTween(data);
    case AnimationType::CameraPixelRect: return CreateCameraPixelRectTween(data);
    case AnimationType::CameraRect: return CreateCameraRectTween(data);
    case AnimationType::UIWidthHeight: return CreateUIWidthHeightTween(data);
    case AnimationType::None: break;
  }
  return engine::Tween();
}

}  // namespace vesk
