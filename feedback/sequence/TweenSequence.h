#pragma once
// A component that builds one sequence of the tweening library from its
// authored list of steps (TweenSequenceData) and plays it: moves, rotations,
// scales, colours, fades, text reveals, punches, shakes, camera values and UI
// sizes, each step appended after the previous one or joined to it.
//
// Lifecycle: it builds (and, with autoPlay, plays) when it wakes, restarts
// when it is enabled again, pauses or kills on disable, can follow the game
// state, and offers play, pause, rewind, restart, complete and kill
// operations for other components and scene-bound controls. Before its first
// build it captures the initial values of every step's target; every later
// build first writes them back, so a rebuilt sequence starts from the same
// values.
//
// Ownership: the component owns its list and the steps; the tweening library
// (the current engine context's manager) owns the sequence and the step
// tweens, which the component only references through handles. Every
// callback it gives the library is owned by this component and skipped once
// it is gone.
//
// Virtual operations, in slot order after VeskBehavior's: Play,
// PlayBackwards, PlayForward, Pause, TogglePause, Rewind, Restart(),
// Restart(bool), Complete, Kill().
//
// Thread: main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseKind.h"
#include "engine/tween/LoopKind.h"
#include "engine/tween/RotateKind.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UpdateKind.h"
#include "feedback/sequence/TweenSequenceData.h"
#include "feedback/sequence/TweenSequenceInitialState.h"
#include "framework/VeskBehavior.h"
#include "variables/GameState.h"

namespace engine {
class Component;
class GameObject;
class TweenManager;
class Transform;
}  // namespace engine

namespace vesk {

class TweenSequence : public VeskBehavior {
 public:
  using AnimationType = TweenSequenceData::AnimationType;
  using TargetType = TweenSequenceData::TargetType;

  static constexpr float OvershootDefault = TweenSequenceData::OvershootDefault;
  static constexpr float OvershootFlashDefault = 1.0f;  // the editor's default for Flash eases
  static constexpr float AmplitudeDefault = TweenSequenceData::AmplitudeDefault;
  static constexpr float PeriodDefault = TweenSequenceData::PeriodDefault;

  TweenSequence();

  // --- the animation-component part ---
  engine::UpdateKind updateType = engine::UpdateKind::Normal;
  bool isSpeedBased = false;  // not read by this component
  bool hasOnStart = false;
  bool hasOnPlay = false;
  bool hasOnUpdate = false;
  bool hasOnStepComplete = false;
  bool hasOnComplete = false;
  bool hasOnTweenCreated = false;
  bool hasOnRewind = false;
  // Scene-bound events; an event whose hasOn... flag is off is cleared at
  // each build.
  engine::CallbackList<> onStart;
  engine::CallbackList<> onPlay;
  engine::CallbackList<> onUpdate;
  engine::CallbackList<> onStepComplete;
  engine::CallbackList<> onComplete;
  engine::CallbackList<> onTweenCreated;
  engine::CallbackList<> onRewind;
  // The built sequence; none until built and after a kill.
  engine::Sequence tween;

  // --- the component's own settings (gameData is VeskBehavior's) ---
  bool isActive = true;   // builds when it wakes or starts
  bool isVisible = true;  // editor fold-out; not read
  bool autoPlay = true;
  bool autoKill = false;  // the sequence kills itself when it completes
  bool targetIsSelf = true;
  engine::Handle<engine::GameObject> targetGO;
  bool tweenTargetIsTargetGO = true;
  // Seconds before the sequence starts, applied when the sequence is built.
  float delay = 0.0f;
  engine::LoopKind loopType = engine::LoopKind::Yoyo;
  int loops = 1;
  std::string id;  // not read at run time
  bool isTimeScaleIndependent = false;
  bool restartOnEnable = true;
  bool resumeOnEnable = false;
  bool pauseOnDisable = false;
  bool killOnDisable = true;
  bool playOnGameState = false;
  GameState gameState = GameState::Playing;
  bool restartOnGameState = false;
  bool resumeOnGameState = true;
  bool pauseOnDifferentGameState = true;
  bool killOnDifferentGameState = false;
  bool enableOnGameState = false;
  bool disableOnDifferentGameState = false;
  // The steps, in play order; a new component has one default step.
  std::vector<TweenSequenceData> tweens;

  // The editor's batch-edit values; not read at run time.
  AnimationType globalAnimationType = AnimationType::None;
  float globalDelay = 0.0f;
  float globalDuration = 1.0f;
  engine::EaseKind globalEaseType = engine::EaseKind::OutQuad;
  float globalOvershoot = OvershootDefault;
  float globalAmplitude = AmplitudeDefault;
  float globalPeriod = PeriodDefault;
  engine::LoopKind globalLoopType = engine::LoopKind::Restart;
  int globalLoops = 1;
  bool globalIsRelative = false;
  bool globalIsFrom = false;
  bool globalIsActive = true;
  bool globalIsSpeedBased = false;
  engine::RotateKind globalOptionalRotationMode = engine::RotateKind::Fast;
  float globalEndValueFloat = 0.0f;
  engine::Vector3 globalEndValueV3;
  engine::Vector2 globalEndValueV2;
  engine::Color globalEndValueColor = engine::Color::white;
  std::string globalEndValueString;
  engine::Rect globalEndValueRect;
  engine::Handle<engine::Transform> globalEndValueTransform;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Raised by the editor's reset hook with the component (Dispatch_OnReset).
  // One per engine context (asserts that one exists); listeners bound to an
  // object are dropped once it is gone.
  static engine::CallbackList<TweenSequence*>& OnReset();
  static void Dispatch_OnReset(TweenSequence* anim);

  // --- play controls ---
  // Build when there is no sequence, then play (backwards, forwards).
  virtual void Play();
  virtual void PlayBackwards();
  virtual void PlayForward();
  // Nothing without a sequence.
  virtual void Pause();
  virtual void TogglePause();
  // Resets the PlayNext cursor, then rewinds (delay included) the initialised
  // sequence of every TweenSequence on this object, last to first.
  virtual void Rewind();
  virtual void Restart() { Restart(false); }
  // Replays the sequence from the start, its delay included and unchanged;
  // builds (which starts it) when there is none. `fromHere` is not used.
  virtual void Restart(bool fromHere);
  virtual void Complete();
  // Kills the sequence with completion (targets jump to their end values).
  virtual void Kill() { Kill(true); }
  void Kill(bool complete);
  // Kills with completion, then writes the captured initial values back.
  void ResetKill();

  // The build: restores (or captures) the initial values, makes a new
  // sequence of the active steps, configures and plays it. A step whose
  // target is of the wrong kind fails the build: `tween` is left none.
  void CreateSequence();
  // Attaches the scene-bound events whose flags are set to the sequence.
  void SetSequenceCallbacks();
  // The game-state listener, bound at wake to the global game data's state.
  void OnGameState();

  // --- one step (the steps of this component's list) ---
  // The step's target object: its targetGO with overrideTarget, else the
  // component's target object (null `data` means the component's).
  engine::GameObject* GetTweenGO(const TweenSequenceData* data) const;
  // Configures the step's built tween: from or relative, the object it is
  // registered under (written back into data.targetGO), delay, loops, no
  // auto-kill, ease, unscaled time. Nothing when the step has no tween.
  void SetTweenSettings(TweenSequenceData& data);
  // Capture once (all steps, list order), write back (per animation type).
  void Save();
  void SaveState(TweenSequenceData& data);
  void Restore();
  void RestoreState(TweenSequenceData& data);

  // One creation operation per animation type: the step's tween, stored in
  // data.tween, or none when the step's target type has no tween of that
  // kind. A step whose target component is not of the kind its types need
  // logs an error and stops the build in progress, which then leaves no
  // sequence.
  engine::Tween CreateMoveTween(TweenSequenceData& data);
  engine::Tween CreateLocalMoveTween(TweenSequenceData& data);
  engine::Tween CreateRotateTween(TweenSequenceData& data);
  engine::Tween CreateLocalRotateTween(TweenSequenceData& data);
  engine::Tween CreateScaleTween(TweenSequenceData& data);
  engine::Tween CreateColorTween(TweenSequenceData& data);
  engine::Tween CreateFadeTween(TweenSequenceData& data);
  engine::Tween CreateTextTween(TweenSequenceData& data);
  engine::Tween CreatePunchPositionTween(TweenSequenceData& data);
  engine::Tween CreatePunchRotationTween(TweenSequenceData& data);
  engine::Tween CreatePunchScaleTween(TweenSequenceData& data);
  engine::Tween CreateShakePositionTween(TweenSequenceData& data);
  engine::Tween CreateShakeRotationTween(TweenSequenceData& data);
  engine::Tween CreateShakeScaleTween(TweenSequenceData& data);
  engine::Tween CreateCameraAspectTween(TweenSequenceData& data);
  engine::Tween CreateCameraBackgroundColorTween(TweenSequenceData& data);
  engine::Tween CreateCameraFieldOfViewTween(TweenSequenceData& data);
  engine::Tween CreateCameraOrthoSizeTween(TweenSequenceData& data);
  engine::Tween CreateCameraPixelRectTween(TweenSequenceData& data);
  engine::Tween CreateCameraRectTween(TweenSequenceData& data);
  engine::Tween CreateUIWidthHeightTween(TweenSequenceData& data);

  // --- group operations ---
  void ResetToInitial() { Restore(); }
  // By id: "ById" acts on the tweens with that id registered under this
  // object, "AllById" on every tween with that id. Step tweens carry no id
  // (and nested tweens are not reached): these reach tweens other code tagged.
  void PlayById(const std::string& id);
  void PlayAllById(const std::string& id);
  void PauseAllById(const std::string& id);
  void PlayBackwardsById(const std::string& id);
  void PlayBackwardsAllById(const std::string& id);
  void PlayForwardById(const std::string& id);
  void PlayForwardAllById(const std::string& id);
  void RewindAllById(const std::string& id);
  void RestartById(const std::string& id);
  void RestartAllById(const std::string& id);
  // Plays the next sequence, in component order, of this object's
  // TweenSequence components that is neither playing nor complete.
  void PlayNext();
  void RewindAndPlayNext();
  // The sequence of every TweenSequence on this object, in component order
  // (none for a component without one).
  std::vector<engine::Sequence> GetTweens() const;

  // --- editor utilities (the inspector's; no run-time caller) ---
  // None while the application plays; in the editor clears the capture,
  // builds and returns the sequence.
  engine::Sequence CreateEditorPreview();
  // A built Move (LocalMove) step's tween ends at the target's world (local)
  // position plus endValueV3, starting from the current value; other kinds
  // are left alone. Warns without a target object.
  void ReEvaluateRelativeTween(TweenSequenceData& data);
  // The target type that drives a component of this kind; none (with an
  // error) for a kind without one.
  static std::optional<TargetType> TypeToTargetType(const engine::Component& component);
  static bool IsBackEase(engine::EaseKind ease);
  static bool IsElasticEase(engine::EaseKind ease);
  static bool IsFlashEase(engine::EaseKind ease);
  static bool IsTweeningPosition(const TweenSequenceData& data);
  static bool IsTweeningRotation(const TweenSequenceData& data);
  static bool IsTweeningScale(const TweenSequenceData& data);
  static bool IsTweeningRectTransform(const TweenSequenceData& data);
  static bool IsTweeningColor(const TweenSequenceData& data);
  static bool IsTweeningText(const TweenSequenceData& data);
  static bool IsTweeningCamera(const TweenSequenceData& data);

  // The editor's reset hook: VeskBehavior's, then OnReset, then unscaled
  // time when the target object or any step's has a rect.
  void Reset() override;

  // Read by tests and tools.
  bool HasSaved() const { return _hasSaved; }
  int PlayCount() const { return _playCount; }

 protected:
  void Wake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnRemoved() override;

 private:
  engine::TweenManager& Tweens() const;
  bool IsApplicationPlaying() const;
  // The game data's state equals `gameState`; false without a state.
  bool IsInGameState() const;
  // Builds the step's tween by its animation type.
  engine::Tween CreateStepTween(TweenSequenceData& data);
  // The step's `target` as a T, or null after logging the invalid cast and
  // marking the build as stopped.
  template <class T>
  T* TargetAs(TweenSequenceData& data);
  // The transform of the step's target object, or null after logging.
  engine::Transform* TweenTransform(TweenSequenceData& data);
  void FailStep(const TweenSequenceData& data, std::string_view need);
  // The end position of a Move step with useTargetAsV3.
  void ResolveMoveEndValue(TweenSequenceData& data);
  // The colour property named by the first Color step with a non-blank
  // optionalString, or empty.
  std::string FirstColorProperty() const;

  engine::Handle<engine::GameObject> _tweenTarget;
  bool _tweenCreated = false;
  int _playCount = -1;
  bool _firstOnEnable = true;
  bool _hasSaved = false;
  bool _stepFailed = false;  // the build in progress met an invalid step target
  TweenSequenceInitialState _initialState;  // not read at run time
};

}  // namespace vesk
