/*
 * Drives the one current engine context from construction through its frames to teardown.
 * StepFrame and RunFrame work out the elapsed time and hand it to RunFrameWith, which walks the
 * phases in a fixed order; a phase does its built-in work first and then runs its added handlers.
 * Posted work and scheduled destroys wait in queues until their phases drain them. Flags such as
 * `_inFrame`, `_drainingPosted` and `_runningDestroys` stop a callback from re-entering a walk
 * that is under way.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Application.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/HookLists.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

Engine* Engine::s_current = nullptr;

Engine::Engine(std::unique_ptr<Clock> clock) {
  assert(s_current == nullptr && "only one engine context may exist at a time");
  s_current = this;
  if (!clock) {
    auto manual = std::make_unique<ManualClock>();
    _manualClock = manual.get();
    clock = std::move(manual);
  } else {
    // Stays null for another kind of clock, which is how StepFrame knows to refuse.
    _manualClock = dynamic_cast<ManualClock*>(clock.get());
  }
  _clock = std::move(clock);
  _objects = std::make_unique<ObjectRegistry>();
  _time = std::unique_ptr<Time>(new Time(*_clock));
  _layers = std::make_unique<Layers>();
  _hooks = std::make_unique<HookLists>();
  _routines = std::make_unique<RoutineScheduler>(*this);
  _scenes = std::make_unique<SceneManager>();
  _application = std::make_unique<Application>(*this);
  // Elapsed time counts from here: with a clock reading 100.0 now and 100.02 at the first
  // RunFrame, that frame gets 0.02, not 100.02.
  _lastFrameReal = _clock->Now();
  _posted.reserve(16);
  _draining.reserve(16);
}

// Objects go first, while the services and module state their hooks may use still exist.
// `s_current` is cleared last so that Engine::Current() works throughout, and `_tornDown` is set
// first so that a hook calling TearDownWorld returns at once.
Engine::~Engine() {
  _tornDown = true;
  _scenes->DestroyAllObjects();
  _routines->StopAll();
  for (auto it = _stateOrder.rbegin(); it != _stateOrder.rend(); ++it) _states[*it].reset();
  _states.clear();
  _objects->FreeAll();
  _application.reset();
  _scenes.reset();
  _routines.reset();
  _hooks.reset();
  _objects.reset();
  s_current = nullptr;
}

// Keys number types for the whole process, not per context, so a T keeps its key in a later
// context. The counter is atomic because the key statics of different types may initialise on
// different threads.
std::size_t Engine::NextStateKey() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

// Key 5 on an empty table grows it to six slots, 0 to 4 staying null. A T whose constructor asks
// for State<U>() is recorded after U, and so is destroyed before it.
void Engine::AddState(std::size_t key, std::unique_ptr<StateHolderBase> holder) {
  if (key >= _states.size()) _states.resize(key + 1);
  _states[key] = std::move(holder);
  _stateOrder.push_back(key);
}

Scene& Engine::Boot(std::string_view sceneName, std::string_view scenePath,
                    const std::function<void(Scene&)>& build) {
  if (_booted) {
    Log::Error("The engine has booted already");
    return *_bootScene;
  }
  _booted = true;
  _application->RunStartupHooks(StartupTiming::BeforeFirstScene);
  Scene& scene = _scenes->CreateSceneForLoading(std::string(sceneName), std::string(scenePath));
  _bootScene = &scene;
  if (build) GuardedCall(nullptr, [&] { build(scene); });
  _scenes->ActivateSceneObjects(scene);
  _scenes->SetActiveScene(scene);
  _application->RunStartupHooks(StartupTiming::AfterFirstScene);
  _application->SetFocus(true);
  return scene;
}

void Engine::StepFrame(double unscaledSeconds) {
  if (_manualClock == nullptr) {
    Log::Error("StepFrame needs a manual clock");
    return;
  }
  _manualClock->Advance(unscaledSeconds);
  // Without this, a later RunFrame would count the stepped time a second time.
  _lastFrameReal = _clock->Now();
  RunFrameWith(unscaledSeconds);
}

void Engine::RunFrame() {
  const double now = _clock->Now();
  const double elapsed = now - _lastFrameReal;
  _lastFrameReal = now;
  RunFrameWith(elapsed);
}

void Engine::RunFrameWith(double unscaledDeltaTime) {
  if (_hasQuit) return;
  if (_inFrame) {
    Log::Error("A frame cannot start inside another frame");
    return;
  }
  _inFrame = true;
  _time->BeginFrame(unscaledDeltaTime);

  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::PostedWork);
  // Runs zero or more times per frame, so a handler on a fixed phase may run several times or not
  // at all.
  while (_time->BeginFixedStep()) {
    RunPhase(FramePhase::FixedUpdate);
    RunPhase(FramePhase::FixedTweens);
    RunPhase(FramePhase::PhysicsStep);
    RunPhase(FramePhase::Collisions);
    _time->EndFixedStep();
  }
  for (FramePhase phase : {FramePhase::Update, FramePhase::Routines, FramePhase::Tweens, FramePhase::Animators,
                           FramePhase::LateUpdate, FramePhase::LateTweens, FramePhase::Layout, FramePhase::Draw,
                           FramePhase::EndOfFrame, FramePhase::Destroys}) {
    RunPhase(phase);
  }
  _phase = FramePhase::Input;
  _inFrame = false;
  // Waits until `_inFrame` is false, so a quit requested in mid-frame lets the remaining phases
  // finish.
  if (_application->QuitRequested()) _application->CarryOutQuit();
}

void Engine::RunPhase(FramePhase phase) {
  _phase = phase;
  switch (phase) {
    case FramePhase::PostedWork:
      DrainPosted();
      break;
    case FramePhase::FixedUpdate:
      FlushPendingStarts();
      _hooks->Run(HookKind::FixedUpdate);
      break;
    case FramePhase::Update:
      FlushPendingStarts();
      _hooks->Run(HookKind::Update);
      break;
    case FramePhase::Routines:
      _routines->ResumeFrameWaits();
      break;
    case FramePhase::LateUpdate:
      FlushPendingStarts();
      _hooks->Run(HookKind::LateUpdate);
      break;
    case FramePhase::EndOfFrame:
      _routines->ResumeEndOfFrame();
      break;
    case FramePhase::Destroys:
      RunDueDestroys();
      break;
    default:
      break;
  }
  RunHandlers(phase);
}

void Engine::RunHandlers(FramePhase phase) {
  auto& handlers = _phaseHandlers[static_cast<std::size_t>(phase)];
  // Fixed before the walk: if one of three handlers adds a fourth, it waits for the phase's next
  // run.
  const std::size_t count = handlers.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (handlers[i].id == 0) continue;
    GuardedCall(nullptr, [&] { handlers[i].handler(); });
  }
  auto& dirty = _phaseHandlersDirty[static_cast<std::size_t>(phase)];
  if (dirty) {
    std::erase_if(handlers, [](const PhaseEntry& entry) { return entry.id == 0; });
    dirty = false;
  }
}

Engine::PhaseHandlerId Engine::AddPhaseHandler(FramePhase phase, PhaseHandler handler) {
  const PhaseHandlerId id = _nextPhaseHandlerId++;
  _phaseHandlers[static_cast<std::size_t>(phase)].push_back(PhaseEntry{id, std::move(handler)});
  return id;
}

void Engine::RemovePhaseHandler(PhaseHandlerId id) {
  // Zero marks removed entries, so it must not be searched for as an id.
  if (id == 0) return;
  for (std::size_t p = 0; p < kFramePhaseCount; ++p) {
    for (PhaseEntry& entry : _phaseHandlers[p]) {
      if (entry.id == id) {
        // The handler's function may be running right now: keep it alive
        // until the list is compacted after the walk.
        entry.id = 0;
        _phaseHandlersDirty[p] = true;
        // Erasing now is fine only when this phase's list is not being walked; otherwise
        // RunHandlers compacts it afterwards.
        if (!_inFrame || _phase != static_cast<FramePhase>(p)) {
          std::erase_if(_phaseHandlers[p], [](const PhaseEntry& e) { return e.id == 0; });
          _phaseHandlersDirty[p] = false;
        }
        return;
      }
    }
  }
}

void Engine::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(_postedMutex);
  _posted.push_back(PostedWork{ObjectId{}, false, std::move(work)});
}

void Engine::Post(ObjectId owner, std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(_postedMutex);
  _posted.push_back(PostedWork{owner, true, std::move(work)});
}

void Engine::DrainPosted() {
  if (_drainingPosted) return;  // work that pumps the queue itself
  {
    std::lock_guard lock(_postedMutex);
    if (_posted.empty()) return;
    // Swapping lets the work run without the lock, so it can call Post without deadlocking, and
    // new items land in `_posted` rather than in the list being walked.
    _draining.swap(_posted);
  }
  _drainingPosted = true;
  for (PostedWork& posted : _draining) {
    // Checked just before each item, because earlier work in the same drain may have destroyed the
    // owner.
    if (posted.owned && !_objects->Resolve(posted.owner)) continue;
    GuardedCall(posted.owned ? _objects->Resolve(posted.owner) : nullptr, posted.work);
  }
  _draining.clear();
  _drainingPosted = false;
}

void Engine::ScheduleDestroy(ObjectId id, double delaySeconds) {
  // Negative and NaN delays both fail the comparison and become 0, due at the current time.
  const double delay = delaySeconds > 0.0 ? delaySeconds : 0.0;
  _pendingDestroys.push_back(PendingDestroy{id, _time->TimeSinceStart() + delay});
}

void Engine::RunDueDestroys() {
  if (_pendingDestroys.empty() || _runningDestroys) return;
  _runningDestroys = true;
  const double now = _time->TimeSinceStart();
  // Destroys that the removal hooks ask for join the queue; those due run in
  // this same pass, so a frame ends with nothing due left over (hooks that
  // keep asking are cut off after a bounded number of rounds: next frame).
  constexpr int kMaximumRounds = 64;
  for (int round = 0; round < kMaximumRounds; ++round) {
    _dueDestroys.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _pendingDestroys.size(); ++i) {
      // The tolerance absorbs rounding: a time summed to 0.9999999999999999 still meets a due time
      // of 1.0.
      if (_pendingDestroys[i].dueTime <= now + 1e-9) {
        _dueDestroys.push_back(_pendingDestroys[i]);
      } else {
        // Compacts in place: with now at 2, due times 1, 5, 2 leave just 5 pending.
        _pendingDestroys[kept++] = _pendingDestroys[i];
      }
    }
    _pendingDestroys.resize(kept);
    if (_dueDestroys.empty()) break;
    for (const PendingDestroy& due : _dueDestroys) {
      Object* object = _objects->Resolve(due.id);
      // An id queued twice is destroyed once: the second entry finds no object or one already
      // marked.
      if (object == nullptr || object->_destroyed) continue;
      object->_destroyed = true;
      object->DestroyNow();
    }
  }
  _runningDestroys = false;
}

void Engine::FlushPendingStarts() { _hooks->FlushStarts(); }

void Engine::TearDownWorld() {
  if (_tornDown) return;
  _tornDown = true;
  _scenes->DestroyAllObjects();
}

}  // namespace engine
